#pragma once

#include <QString>

#include <exception>
#include <string>

/// The root of the suite's errors. The message is for the clerk, so it is in Spanish.
class Exception : public std::exception
{
public:
    explicit Exception(const QString &message) : m_message(message.toStdString()) {}

    const char *what() const noexcept override { return m_message.c_str(); }

    /// Lets a handler say which action failed and rethrow without changing the error's class.
    void prepend(const QString &text) { m_message.insert(0, text.toStdString()); }

private:
    std::string m_message;
};

inline QString messageOf(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// clang-format off
struct EConvertError  : Exception { using Exception::Exception; }; ///< A value has no form in the type asked for.
struct ERangeError    : Exception { using Exception::Exception; }; ///< A number is outside its range.
struct EZeroDivide    : Exception { using Exception::Exception; };
struct EOverflow      : Exception { using Exception::Exception; };
struct EListError     : Exception { using Exception::Exception; }; ///< An index is outside its list.
struct EInvalidCast   : Exception { using Exception::Exception; };
struct EInOutError    : Exception { using Exception::Exception; };
struct EDatabaseError : Exception { using Exception::Exception; };
// clang-format on

/// The item at `index`, or the index error.
template <typename List>
auto &itemAt(List &list, qsizetype index)
{
    if (index < 0 || index >= std::ssize(list))
        throw EListError(QString("Índice fuera de los límites de la lista (%1).").arg(index));
    return list[index];
}
