#pragma once

#include "DialogWatcher.h"
#include "runtime/Variant.h"

#include <QStringList>

#include <gmock/gmock.h>

using namespace testing;

void PrintTo(const QString &text, std::ostream *out);
void PrintTo(const QStringList &texts, std::ostream *out);
void PrintTo(const Variant &value, std::ostream *out);
void PrintTo(TDateTime moment, std::ostream *out);

MATCHER_P(Has, part, "has " + PrintToString(QString(part)))
{
    return arg.contains(part);
}

inline TDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                    int millisecond = 0)
{
    return encodeDateTime({year, month, day}, {hour, minute, second, millisecond});
}

/// The message of the error that `action` raises. Raising none, or one of another class, fails the test.
template <typename Error = Exception>
QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Error &error) {
        return messageOf(error);
    }
    ADD_FAILURE() << "Nothing was raised.";
    return {};
}

QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);

/// Sits at the screen: reads and closes every message box, and deals with other dialogs as told.
class Clerk
{
public:
    Clerk();

    std::function<void(QDialog &)> onDialog = [](QDialog &dialog) { dialog.accept(); };

    /// The boxes read since the last call.
    QStringList takeMessages() { return std::exchange(m_messages, {}); }

private:
    QStringList m_messages;
    DialogWatcher m_watcher;
};
