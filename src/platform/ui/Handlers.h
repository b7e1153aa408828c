#pragma once

#include <QAbstractButton>
#include <QPointer>

#include <functional>

/// Runs an event handler of `widget` and shows what it raises, since no exception may unwind through Qt's
/// event loop. Whatever opens a dialog or lets messages through must run in one.
void runHandler(QWidget &widget, const std::function<void()> &handler);

/// Wires a click to a handler that may raise.
template <typename Receiver>
void onClick(QAbstractButton &button, Receiver *receiver, void (Receiver::*handler)())
{
    QObject::connect(&button, &QAbstractButton::clicked, receiver,
                     [=] { runHandler(*receiver, [=] { (receiver->*handler)(); }); });
}

/// The widget whose handler is running, or else the active window. What is opened now belongs to it.
QWidget *widgetAtWork();

/// Whether a handler of the window, or of anything in it, has yet to return.
bool isBusy(const QWidget &window);

/// Frees a window that is busy. At once it is asked to close, its dialogs are cancelled, and it leaves the
/// screen and its parent. When its handlers have returned it is destroyed, and then its `belongings`. Until
/// then the library that holds its class stays mapped, whoever releases it.
void abandon(QWidget &window, const std::vector<QPointer<QObject>> &belongings);
