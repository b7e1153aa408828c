#include "ui/Component.h"

#include "runtime/Text.h"

#include <QPointer>
#include <QWidget>

namespace {

/// Stands for a window among its owner's children.
class WindowHolder : public QObject
{
public:
    WindowHolder(QObject &owner, QWidget &window) : QObject(&owner), m_window(&window) {}
    ~WindowHolder() override { delete m_window; }

    QWidget *window() const { return m_window; }

private:
    // Becomes null if the window is destroyed first, so the destructor then deletes nothing and
    // findComponent skips the holder.
    QPointer<QWidget> m_window;
};

} // namespace

void ownWindow(QObject &owner, QWidget &window)
{
    // The owner, as its parent, deletes the holder.
    new WindowHolder(owner, window);
}

QObject *findComponent(const QObject &owner, const QString &name)
{
    for (QObject *component : owner.children()) {
        if (const auto *holder = dynamic_cast<WindowHolder *>(component))
            component = holder->window();
        if (component && sameText(component->objectName(), name))
            return component;
    }
    return nullptr;
}
