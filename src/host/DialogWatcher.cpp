/*
 * Filters the application's events and passes each dialog that is shown to the callback.
 */
#include "DialogWatcher.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

DialogWatcher::DialogWatcher(std::function<void(QDialog &)> answer) : m_answer(std::move(answer))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool DialogWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show)
        return false;
    if (const QPointer dialog = qobject_cast<QDialog *>(watched)) {
        // The show event comes before the dialog's own loop runs, so the answer waits for the next
        // turn of the loop. The guarded pointer covers a dialog destroyed meanwhile.
        QTimer::singleShot(0, this, [this, dialog] {
            if (dialog)
                m_answer(*dialog);
        });
    }
    return false;
}
