#pragma once

#include "data/RowSet.h"

/// A row that a dataset has posted and not yet applied.
struct RowChange
{
    Columns columns;
    Row before; ///< Empty for a new row.
    Row after;  ///< A column left unassigned is the database's to fill.

    bool isInsert() const { return before.empty(); }
};

/// A change that the database would not take.
struct Refusal
{
    std::size_t change; ///< Its position among those sent.
    QString text;       ///< Names the row's key and the database's reason.
};
