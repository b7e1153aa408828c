#include "HostFrame.h"

#include <QCloseEvent>
#include <QScreen>

void HostFrame::embed(QWidget &window, std::function<void(QSize)> resizeWindow)
{
    m_window = &window;
    m_resizeWindow = std::move(resizeWindow);
    setWindowTitle(window.windowTitle());
    setMinimumSize(window.size());
    resize(QSize(1100, 540).boundedTo(screen()->availableSize()));

    window.setParent(this);
    window.move(0, 0);
    window.show();
    window.setFocus();
}

void HostFrame::resizeEvent(QResizeEvent *)
{
    if (m_window)
        m_resizeWindow(size());
}

// The module's window decides. During a run it refuses, and closes by itself when the run has stopped.
void HostFrame::closeEvent(QCloseEvent *event)
{
    event->setAccepted(!m_window || m_window->close());
}
