/*
 * Makes column names unique before the list is shared; a suffix already taken is passed over, so
 * A, A_1, A becomes A, A_1, A_2.
 */
#include "data/RowSet.h"

#include <QSet>

Columns makeColumns(FieldDefs columns)
{
    QSet<Identifier> taken;
    for (FieldDef &column : columns) {
        const QString name = column.name.toString();
        for (int repeat = 1; taken.contains(column.name); ++repeat)
            column.name = name + u'_' + QString::number(repeat);
        taken.insert(column.name);
    }
    return std::make_shared<const FieldDefs>(std::move(columns));
}
