#pragma once

#include "runtime/DateTime.h"

#include <QByteArray>
#include <QString>

#include <variant>
#include <vector>

class Variant;
using VarArray = std::vector<Variant>;

/// The value of a field that has none. It differs from a variant that was never assigned.
constexpr struct NullValue
{
} Null;

/// A value of any of the suite's types. Unlike QVariant it raises when a conversion fails, reads and
/// writes text with the user's separators, and tells null from unassigned.
class Variant
{
public:
    enum class Kind {
        Unassigned,
        SqlNull,
        Boolean,
        SmallInt,
        Integer,
        Int64,
        Unsigned,
        Float,
        Date,
        Text,
        Bytes,
        Array
    };

    Variant() = default;
    Variant(NullValue) : m_value(Missing{.isNull = true}) {}
    template <std::same_as<bool> Bool> // A template, so that no pointer turns into a Boolean.
    Variant(Bool value) : m_value(value)
    {}
    Variant(qint16 value) : m_value(value) {}
    Variant(qint32 value) : m_value(value) {}
    Variant(qint64 value) : m_value(value) {}
    Variant(quint32 value) : m_value(quint64{value}) {}
    Variant(quint64 value) : m_value(value) {}
    Variant(double value) : m_value(value) {}
    Variant(TDateTime value) : m_value(value) {}
    Variant(QString text) : m_value(std::move(text)) {}
    Variant(const char *text) : m_value(QString::fromUtf8(text)) {}
    Variant(QByteArray bytes) : m_value(std::move(bytes)) {}
    Variant(VarArray elements) : m_value(std::move(elements)) {}

    Kind kind() const
    {
        const auto *missing = std::get_if<Missing>(&m_value);
        return missing && !missing->isNull ? Kind::Unassigned : static_cast<Kind>(m_value.index() + 1);
    }
    bool isNull() const { return kind() == Kind::SqlNull; }
    /// Neither unassigned nor null.
    bool hasValue() const { return kind() > Kind::SqlNull; }

    // An unassigned variant converts to zero or to empty text. Null converts to empty text only.

    /// A fraction rounds to the nearest whole number, halves to even.
    qint32 toInteger() const;
    qint64 toInt64() const;
    double toDouble() const;
    Extended toExtended() const;
    TDateTime toDateTime() const;
    QString toString() const;
    QByteArray toBytes() const;
    const VarArray &toArray() const;

    /// Numbers of any kind compare by value, and a text compared with a number is read as one. Variants
    /// without a value come before all others. What cannot be compared is unequal, and raises if ordered.
    std::weak_ordering operator<=>(const Variant &other) const;
    bool operator==(const Variant &other) const;

private:
    struct Missing
    {
        bool isNull;
    };

    Extended comparedWith(const Variant &other) const;

    // In the order of Kind. Unassigned and null share an alternative to keep their number at eleven: up to
    // there the standard library copies and destroys through a switch, and beyond through function pointers.
    std::variant<Missing, bool, qint16, qint32, qint64, quint64, double, TDateTime, QString, QByteArray,
                 VarArray>
        m_value;
};
