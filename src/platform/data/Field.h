#pragma once

#include "data/FieldDef.h"

class TDataSet;

/// One value of a dataset's current row.
class TField
{
public:
    TField(TDataSet &dataSet, FieldDef definition) : m_dataSet(dataSet), m_definition(std::move(definition))
    {}
    Q_DISABLE_COPY_MOVE(TField)

    const FieldDef &definition() const { return m_definition; }
    void setAutoIncrement(bool on) { m_definition.isAutoIncrement = on; }

    /// In the field's type, a fixed-width text padded with blanks; null also in a dataset without rows.
    Variant value() const;
    bool isNull() const;

    // The plain readings: null gives 0, empty text or the zero date.

    /// A fraction rounds to the nearest whole number, halves to even.
    qint32 asInteger() const;
    double asFloat() const;
    TDateTime asDateTime() const;
    QString asString() const { return value().toString(); }

    /// Converts to the field's type, and cuts a text to its size. The row must be being edited.
    void set(const Variant &newValue);

private:
    friend class TDataSet;

    Variant converted(const Variant &raw) const;

    TDataSet &m_dataSet;
    FieldDef m_definition;
    std::size_t m_slot = 0; ///< Its column in the row, or its place among the calculated values.
};
