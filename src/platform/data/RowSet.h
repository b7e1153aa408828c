#pragma once

#include "data/FieldDef.h"

#include <memory>

using Row = std::vector<Variant>;

/// A prepared statement hands out the same list every time, so a dataset that sees it again knows that
/// its fields are already bound.
using Columns = std::shared_ptr<const FieldDefs>;

/// A name that stands again becomes NAME_1, then NAME_2.
Columns makeColumns(FieldDefs columns);

struct RowSet
{
    Columns columns;
    std::vector<Row> rows;
};
