#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

/// The host's own window, which a module's window fills.
class HostFrame : public QWidget
{
public:
    /// The window is sized only by `resizeWindow`, which goes through the module's entry.
    void embed(QWidget &window, std::function<void(QSize)> resizeWindow);

private:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    QPointer<QWidget> m_window;
    std::function<void(QSize)> m_resizeWindow;
};
