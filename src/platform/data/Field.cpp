/*
 * Gives typed access to one field: a read takes the raw value of the dataset's current row and
 * converts it on the way out, a write converts on the way in.
 */
#include "data/Field.h"

#include "data/DataSet.h"
#include "runtime/Text.h"

Variant TField::value() const
{
    Variant typed = converted(m_dataSet.read(*this));
    if (m_definition.type != FieldType::FixedText || typed.isNull())
        return typed;
    // SQLite stores what it is given, which may be short of the width or have blanks beyond it.
    const QString text = typed.toString();
    // At size 4, "AB" gains two blanks, "AB" with five blanks comes down to the same, and "ABCDE"
    // keeps its five characters, since only blanks are cut.
    return (text.size() > m_definition.size ? withoutTrailingBlanks(text) : text)
        .leftJustified(m_definition.size);
}

bool TField::isNull() const
{
    return !m_dataSet.read(*this).hasValue();
}

qint32 TField::asInteger() const
{
    return isNull() ? 0 : value().toInteger();
}

double TField::asFloat() const
{
    return isNull() ? 0 : value().toDouble();
}

TDateTime TField::asDateTime() const
{
    return isNull() ? TDateTime() : value().toDateTime();
}

void TField::set(const Variant &newValue)
{
    if (m_definition.isAutoIncrement)
        throw EDatabaseError("El campo '" + m_definition.name.toString() + "' es de solo lectura.");
    Variant typed = converted(newValue);
    if (m_definition.size > 0 && typed.kind() == Variant::Kind::Text)
        typed = typed.toString().left(m_definition.size);
    // The row is touched last, so a failed conversion leaves the old value in place.
    m_dataSet.writable(*this) = std::move(typed);
}

Variant TField::converted(const Variant &raw) const
{
    try {
        return m_definition.convert(raw);
    } catch (Exception &error) {
        error.prepend("Campo '" + m_definition.name.toString() + "': ");
        throw;
    }
}
