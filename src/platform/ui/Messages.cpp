#include "ui/Messages.h"

#include "runtime/Exception.h"

#include <QApplication>
#include <QMessageBox>

namespace {

void showMessage(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    // A box would inherit the state of a disabled parent, and could then not be answered.
    QWidget *active = QApplication::activeWindow();
    QMessageBox box(icon, title, {}, QMessageBox::Ok, active && active->isEnabled() ? active : nullptr);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

} // namespace

void showInformation(const QString &text)
{
    showMessage(QMessageBox::Information, "Información", text);
}

void showError(const QString &text)
{
    showMessage(QMessageBox::Critical, "Error", text);
}

void runHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        showError(messageOf(error));
    }
}
