#pragma once

#include <QAbstractButton>

#include <functional>

// Modal boxes with one button. The text is shown as it stands, never as markup.
void showInformation(const QString &text);
void showError(const QString &text);

/// Runs an event handler and shows what it raises, since no exception may unwind through Qt's event loop.
void runHandler(const std::function<void()> &handler);

/// Wires a click to a handler that may raise.
template <typename Receiver>
void onClick(QAbstractButton &button, Receiver *receiver, void (Receiver::*handler)())
{
    QObject::connect(&button, &QAbstractButton::clicked, receiver,
                     [=] { runHandler([=] { (receiver->*handler)(); }); });
}
