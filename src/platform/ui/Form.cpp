#include "ui/Form.h"

#include "ui/Component.h"
#include "ui/Handlers.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QWindow>

namespace {

/// The window that the window manager sees. A host that embeds by handle wraps the handle in a QWindow of its
/// own, and only that one knows its parent.
QWindow *outermostWindowOf(const QWidget &widget)
{
    QWindow *window = widget.window()->windowHandle();
    for (QWindow *wrapper : QGuiApplication::allWindows()) {
        if (wrapper->parent() && wrapper->handle() && wrapper->winId() == widget.window()->internalWinId())
            window = wrapper;
    }
    while (window && window->parent())
        window = window->parent();
    return window;
}

} // namespace

TForm::TForm(QObject &owner, const QString &name)
{
    setObjectName(name);
    ownWindow(owner, *this);
}

void TForm::showAbove(QWidget *widget)
{
    if (widget && !isVisible()) {
        create();
        windowHandle()->setTransientParent(outermostWindowOf(*widget));
    }
    show();
}

void TForm::closeEvent(QCloseEvent *event)
{
    event->setAccepted(!onCloseQuery || onCloseQuery());
    if (event->isAccepted())
        runHandler(*this, [this] { Q_EMIT closed(); });
}

QLabel &makeLabel(QWidget &parent, const QString &name, const QString &text)
{
    auto &label = makeControl<QLabel>(parent, name);
    label.setTextFormat(Qt::PlainText);
    label.setText(text);
    return label;
}
