#include "ui/Form.h"

#include "ui/Component.h"

#include <QCloseEvent>

TForm::TForm(QObject &owner, const QString &name)
{
    setObjectName(name);
    ownWindow(owner, *this);
}

void TForm::closeEvent(QCloseEvent *event)
{
    event->setAccepted(!onCloseQuery || onCloseQuery());
    if (event->isAccepted())
        Q_EMIT closed();
}

QLabel &makeLabel(QWidget &parent, const QString &name, const QString &text)
{
    auto &label = makeControl<QLabel>(parent, name);
    label.setTextFormat(Qt::PlainText);
    label.setText(text);
    return label;
}
