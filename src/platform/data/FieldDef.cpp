/*
 * Converts values to a field's declared type, and lists the columns that a query has to name.
 */
#include "data/FieldDef.h"

#include <QStringList>

Variant FieldDef::convert(const Variant &value) const
{
    // Tested first, or a conversion could turn a missing value into 0 or an empty text.
    if (!value.hasValue())
        return Null;
    switch (type) {
    case FieldType::SmallInt:
        // Read in 64 bits, so that narrow is given 40000 itself and not what 16 bits would leave
        // of it.
        return narrow<qint16>(value.toInt64());
    case FieldType::Integer:
        return value.toInteger();
    case FieldType::Float:
        return value.toDouble();
    case FieldType::DateTime:
        return value.toDateTime();
    case FieldType::FixedText:
    case FieldType::Text:
    case FieldType::Memo:
        return value.toString();
    case FieldType::Blob:
        return value.toBytes();
    case FieldType::Unknown:
        break;
    }
    return value;
}

QString selectList(const FieldDefs &fields)
{
    QStringList names;
    for (const FieldDef &field : fields) {
        if (!field.isCalculated)
            names << field.name.toString();
    }
    return names.join(u',');
}
