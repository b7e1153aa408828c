/*
 * Both public functions end in one modal box, owned by the widget at work.
 */
#include "ui/Messages.h"

#include "ui/Handlers.h"

#include <QMessageBox>

namespace {

bool showMessage(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, {}, QMessageBox::Ok, widgetAtWork());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // Ok returns 1024, a box rejected from outside returns 0, so only an answer counts as true.
    return box.exec() > QDialog::Rejected;
}

} // namespace

bool showInformation(const QString &text)
{
    return showMessage(QMessageBox::Information, "Información", text);
}

bool showError(const QString &text)
{
    return showMessage(QMessageBox::Critical, "Error", text);
}
