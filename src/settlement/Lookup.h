#pragma once

#include "data/StatementDataSet.h"

/// Keeps a dataset open on its first row for as long as it lives. Without a row every field reads as null.
class Lookup
{
public:
    Lookup(StatementDataSet &dataSet, std::initializer_list<TParam> values) : m_dataSet(dataSet)
    {
        dataSet.reopen(values);
    }

    /// For the general-purpose dataset, which gets a new statement for every lookup.
    Lookup(StatementDataSet &dataSet, const QStringList &sql, std::initializer_list<TParam> values)
        : m_dataSet(dataSet)
    {
        dataSet.setSql(sql);
        dataSet.reopen(values);
    }

    ~Lookup() { m_dataSet.close(); }
    Q_DISABLE_COPY_MOVE(Lookup)

    bool found() const { return !m_dataSet.isEmpty(); }
    const TField &operator[](const Identifier &name) const { return m_dataSet[name]; }

private:
    StatementDataSet &m_dataSet;
};
