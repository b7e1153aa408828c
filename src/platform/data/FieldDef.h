#pragma once

#include "data/Identifier.h"
#include "runtime/Variant.h"

#include <vector>

enum class FieldType { Unknown, SmallInt, Integer, Float, DateTime, FixedText, Text, Memo, Blob };

/// What is declared of a field, a result column or a parameter.
struct FieldDef
{
    Identifier name;
    FieldType type = FieldType::Unknown;
    int size = 0; ///< Characters of a text; 0 for no limit.
    QString label;
    bool isRequired = false;
    bool isCalculated = false;
    bool isAutoIncrement = false; ///< Read-only: the database assigns its value.

    FieldDef required() &&
    {
        isRequired = true;
        return std::move(*this);
    }

    FieldDef calculated() &&
    {
        isCalculated = true;
        return std::move(*this);
    }

    FieldDef labelled(const QString &text) &&
    {
        label = text;
        return std::move(*this);
    }

    QString displayLabel() const { return label.isEmpty() ? name.toString() : label; }

    /// The value in this field's type, or the error of the conversion. No value stays null.
    Variant convert(const Variant &value) const;
};

using FieldDefs = std::vector<FieldDef>;

/// The names of the fields that are not calculated, joined by commas.
QString selectList(const FieldDefs &fields);

/// The vocabulary of a dataset catalogue.
namespace fields {

// clang-format off
inline FieldDef smallint(const char *name)            { return {name, FieldType::SmallInt}; }
inline FieldDef integer(const char *name)             { return {name, FieldType::Integer}; }
inline FieldDef real(const char *name)                { return {name, FieldType::Float}; }
inline FieldDef dateTime(const char *name)            { return {name, FieldType::DateTime}; }
inline FieldDef fixedText(const char *name, int size) { return {name, FieldType::FixedText, size}; }
inline FieldDef text(const char *name, int size = 0)  { return {name, FieldType::Text, size}; }
inline FieldDef memo(const char *name)                { return {name, FieldType::Memo}; }
// clang-format on

} // namespace fields
