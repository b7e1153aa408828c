#pragma once

#include "data/Connection.h"
#include "data/RowChange.h"

/// Writes the changes of datasets to one table.
class TableWriter
{
public:
    /// What a stored row must satisfy to be updated. It is tested by the update itself, so of two sessions
    /// that both saw it hold, only the first gets through.
    struct Precondition
    {
        QString sql;
        QString refusal;
    };

    TableWriter(QString table, std::vector<Identifier> key, Precondition precondition = {})
        : m_table(std::move(table)), m_key(std::move(key)), m_precondition(std::move(precondition))
    {}

    /// Each change is committed by itself. An update writes only the columns that changed, finds its row by
    /// the key, and is refused if there is none. A lost connection is no refusal, and raises.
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
    Precondition m_precondition;
    LastStatement m_lastInsert;
    LastStatement m_lastUpdate;
};
