#pragma once

#include <QLabel>
#include <QWidget>

#include <functional>

/// A window with an owner. Closing it hides it; its owner frees it.
class TForm : public QWidget
{
    Q_OBJECT

public:
    TForm(QObject &owner, const QString &name);

    /// May keep the window open, by answering false.
    std::function<bool()> onCloseQuery;

    /// Shows it above the window that `widget` is part of, where it stays. Other programs may still cover it,
    /// and it takes nothing else from that window: it is neither disabled nor freed with it.
    void showAbove(QWidget *widget);

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
};

/// Creates a control that `parent` owns, and in which it can be found by name.
template <typename Control, typename... Arguments>
Control &makeControl(QWidget &parent, const QString &name, Arguments &&...arguments)
{
    auto *control = new Control(std::forward<Arguments>(arguments)..., &parent);
    control->setObjectName(name);
    return *control;
}

/// A label that never takes its text for markup, wherever the text comes from.
QLabel &makeLabel(QWidget &parent, const QString &name, const QString &text = {});
