/*
 * Converts a variant to the type a caller asks for, and compares variants through the same
 * conversions. Most numeric reads pass through toExtended, and the narrower results are checked
 * for range on the way out. Ordering settles missing values first, then text against text, and
 * turns the rest into numbers. Equality compares arrays and bytes by content and leaves the rest
 * to the ordering.
 */
#include "runtime/Variant.h"

#include "runtime/DateFormat.h"
#include "runtime/NumberFormat.h"

namespace {

EConvertError cannotConvertTo(const QString &type)
{
    return EConvertError("El valor no se puede convertir a " + type + ".");
}

} // namespace

// An extended holds every 64-bit integer and every double exactly, so all numbers pass through it.
Extended Variant::toExtended() const
{
    // The visitor sees one type for unassigned and null, so unassigned must return here; null goes
    // on to the last branch and raises.
    if (kind() == Kind::Unassigned)
        return 0;
    const auto convert = []<typename T>(const T &value) -> Extended {
        if constexpr (std::is_arithmetic_v<T>)
            return requireFinite(static_cast<Extended>(value));
        else if constexpr (std::is_same_v<T, TDateTime>)
            return value.days();
        else if constexpr (std::is_same_v<T, QString>)
            return strToFloat(value);
        else
            throw cannotConvertTo("número");
    };
    return std::visit(convert, m_value);
}

qint32 Variant::toInteger() const
{
    return narrow<qint32>(toInt64());
}

qint64 Variant::toInt64() const
{
    if (const auto *value = std::get_if<qint32>(&m_value))
        return *value;
    if (const auto *value = std::get_if<qint64>(&m_value))
        return *value;
    // An unsigned value comes this way too, and raises from 2^63 on. A float of 2.5 gives 2, and
    // 3.5 gives 4.
    return roundToInteger(toExtended());
}

double Variant::toDouble() const
{
    const Extended value = toExtended();
    // A magnitude such as 1E400 fits an extended but would turn into infinity as a double.
    if (std::fabs(value) > std::numeric_limits<double>::max())
        throw cannotConvertTo("número");
    return static_cast<double>(value);
}

TDateTime Variant::toDateTime() const
{
    if (const auto *moment = std::get_if<TDateTime>(&m_value))
        return *moment;
    if (const auto *text = std::get_if<QString>(&m_value))
        return strToDateTime(*text);
    if (isNull())
        throw cannotConvertTo("fecha");

    const TDateTime moment(toDouble());
    // Both bounds are themselves excluded. The upper one is the midnight after the last day, so
    // 18:00 on that day still passes.
    if (moment <= encodeDate({1, 1, 1}) + -1 || moment >= encodeDate({9999, 12, 31}) + 1)
        throw cannotConvertTo("fecha");
    return moment;
}

QString Variant::toString() const
{
    // Boolean is tested before the integers because it is an integral type too, and true would
    // read "1". The last branch gives empty text for unassigned and null.
    const auto convert = []<typename T>(const T &value) -> QString {
        if constexpr (std::is_same_v<T, QString>)
            return value;
        else if constexpr (std::is_same_v<T, bool>)
            return value ? "True" : "False";
        else if constexpr (std::is_integral_v<T>)
            return QString::number(value);
        else if constexpr (std::is_same_v<T, double>)
            return floatToStr(value);
        else if constexpr (std::is_same_v<T, TDateTime>)
            return dateTimeToStr(value);
        else if constexpr (std::is_same_v<T, QByteArray>)
            return QString::fromUtf8(value);
        else if constexpr (std::is_same_v<T, VarArray>)
            throw cannotConvertTo("texto");
        else
            return {};
    };
    return std::visit(convert, m_value);
}

QByteArray Variant::toBytes() const
{
    const auto *bytes = std::get_if<QByteArray>(&m_value);
    // Bytes are returned as they are, since a detour through toString could alter those that are
    // not valid UTF-8.
    return bytes ? *bytes : toString().toUtf8();
}

const VarArray &Variant::toArray() const
{
    if (const auto *elements = std::get_if<VarArray>(&m_value))
        return *elements;
    throw cannotConvertTo("arreglo");
}

Extended Variant::comparedWith(const Variant &other) const
{
    // Only a text depends on the other side: against a date it is parsed as a date.
    if (kind() != Kind::Text)
        return toExtended();
    // Read no finer than the other side is held, or "0,1" would differ from 0.1.
    return other.kind() == Kind::Date ? toDateTime().days() : toDouble();
}

std::weak_ordering Variant::operator<=>(const Variant &other) const
{
    // Null has no number, so this comes before any conversion. Two nulls are equivalent, and
    // unassigned comes before null.
    if (!hasValue() || !other.hasValue())
        return kind() <=> other.kind();
    if (kind() == Kind::Text && other.kind() == Kind::Text)
        return toString().compare(other.toString()) <=> 0;

    const Extended left = comparedWith(other);
    const Extended right = other.comparedWith(*this);
    if (left == right)
        return std::weak_ordering::equivalent;
    return left < right ? std::weak_ordering::less : std::weak_ordering::greater;
}

bool Variant::operator==(const Variant &other) const
{
    // The ordering raises for two arrays or two byte strings, so without these tests equal
    // contents would come out unequal.
    if (kind() == Kind::Array && other.kind() == Kind::Array)
        return toArray() == other.toArray();
    if (kind() == Kind::Bytes && other.kind() == Kind::Bytes)
        return toBytes() == other.toBytes();
    try {
        return std::is_eq(*this <=> other);
    } catch (const EConvertError &) {
        return false;
    }
}
