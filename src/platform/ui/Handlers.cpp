#include "ui/Handlers.h"

#include "runtime/Exception.h"
#include "ui/Application.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDialog>
#include <QScopeGuard>

#include <dlfcn.h>

namespace {

/// The widgets whose handlers are running, the innermost last.
std::vector<QPointer<QWidget>> atWork;

/// Holds an abandoned window until it can be destroyed. This cannot be left to the window's own library,
/// which would let go of its code while running it.
class AbandonedWindow : public QObject
{
public:
    AbandonedWindow(QWidget &window, std::vector<QPointer<QObject>> belongings)
        : QObject(&application()), m_window(&window), m_belongings(std::move(belongings))
    {
        if (Dl_info library; dladdr(&typeid(window), &library) != 0)
            m_library.reset(dlopen(library.dli_fname, RTLD_LAZY | RTLD_NOLOAD));
        all.push_back(this);
    }

    ~AbandonedWindow() override
    {
        std::erase(all, this);
        delete m_window;
        for (const QPointer<QObject> &object : m_belongings)
            delete object;
    }

    /// From the event loop, since the handler that is just ending has yet to return to its button.
    static void destroyTheIdle()
    {
        for (AbandonedWindow *each : all)
            QMetaObject::invokeMethod(
                each, [each] { each->destroyIfIdle(); }, Qt::QueuedConnection);
    }

private:
    void destroyIfIdle()
    {
        if (!m_window || !isBusy(*m_window))
            delete this;
    }

    static inline std::vector<AbandonedWindow *> all;

    std::unique_ptr<void, int (*)(void *)> m_library{nullptr, dlclose};
    QPointer<QWidget> m_window;
    std::vector<QPointer<QObject>> m_belongings;
};

} // namespace

void runHandler(QWidget &widget, const std::function<void()> &handler)
{
    atWork.emplace_back(&widget);
    const auto ending = qScopeGuard([] {
        atWork.pop_back();
        AbandonedWindow::destroyTheIdle();
    });
    try {
        handler();
    } catch (const std::exception &error) {
        showError(messageOf(error));
    }
}

QWidget *widgetAtWork()
{
    return atWork.empty() ? QApplication::activeWindow() : atWork.back().data();
}

bool isBusy(const QWidget &window)
{
    // Not isAncestorOf, which does not see into dialogs.
    return std::ranges::any_of(atWork, [&window](const QObject *part) {
        while (part && part != &window)
            part = part->parent();
        return part != nullptr;
    });
}

void abandon(QWidget &window, const std::vector<QPointer<QObject>> &belongings)
{
    new AbandonedWindow(window, belongings);
    for (QWidget *child : window.findChildren<QWidget *>()) {
        if (auto *dialog = qobject_cast<QDialog *>(child))
            dialog->reject();
        else if (child->isWindow())
            child->hide(); // An open menu or list.
    }
    window.close();
    window.hide();
    window.setParent(nullptr); // Or the host, by freeing its frame, would free it too.
}
