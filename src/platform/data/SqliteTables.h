#pragma once

#include "data/Connection.h"

struct sqlite3_context;
struct sqlite3_value;

/// SQLite stores whatever it is given, and compares it as it stands: a date as text, and any text as greater
/// than any number. This makes the tables in use behave as typed ones, and changes nothing in the file.
///
/// A select reads their values through the SQL function STORED, which gives every date in one form, takes
/// empty text for null, and raises on what cannot be read. Keys stay bare, for their indexes' sake; and since
/// a lookup never comes to a row whose key is spoilt, the whole tables are searched for such rows beforehand.
class SqliteTables
{
public:
    /// A table or a column that is missing is left for the statement that needs it to report.
    void vouchFor(Connection &file, const std::vector<TableUse> &tables);

    /// A select, preceded by a WITH clause that stands in for the tables it names. Other statements stay.
    QString typed(const QString &sql) const;

    /// The type of a value that is read under this name. A function's result has no declared one.
    const FieldDef *valueNamed(const Identifier &name) const;

    /// STORED(column, value), where the column is a number that this object gave out.
    void sqlStored(sqlite3_context *call, sqlite3_value **arguments) const;

private:
    struct Column
    {
        QString table;
        FieldDef field; ///< Required where the file says NOT NULL.
    };

    struct StandIn
    {
        QString table;
        QString selectList;
    };

    void admit(Connection &file, const TableUse &table);

    std::vector<Column> m_columns;
    std::vector<StandIn> m_standIns;
};
