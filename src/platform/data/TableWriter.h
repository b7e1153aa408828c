#pragma once

#include "data/Connection.h"
#include "data/RowChange.h"

/// Writes the changes of datasets to one table.
class TableWriter
{
public:
    TableWriter(QString table, std::vector<Identifier> key) : m_table(std::move(table)), m_key(std::move(key))
    {}

    /// Each change is committed by itself. An update writes only the columns that changed, finds its row by
    /// the key, and is refused if there is none.
    std::vector<Refusal> write(Connection &connection, const std::vector<RowChange> &changes);

private:
    /// Row after row writes the same columns, and spelling out their statement costs as much as running it.
    struct LastStatement
    {
        std::vector<Identifier> columns;
        QString sql;

        const QString &forColumns(const std::vector<TParam> &values, const std::function<QString()> &spell);
    };

    void insert(Connection &connection, const RowChange &change);
    void update(Connection &connection, const RowChange &change);
    std::vector<TParam> keyOf(const RowChange &change) const;
    QString describe(const RowChange &change) const;

    QString m_table;
    std::vector<Identifier> m_key;
    LastStatement m_lastInsert;
    LastStatement m_lastUpdate;
};
