/*
 * Writes a batch of row changes to one table, as an INSERT or UPDATE for each, and collects the
 * changes that were refused. An update finds its row by the key's old values and may carry a
 * further precondition. When it touches nothing, follow-up selects find out why. The last spelling
 * of each kind of statement is kept, so that a run of changes to the same columns reuses its text.
 */
#include "data/TableWriter.h"

#include "runtime/Text.h"

#include <QStringList>

namespace {

/// Each column's name put into `form` for every %1.
QString joinNames(const std::vector<TParam> &columns, const QString &form, const QString &separator)
{
    QStringList parts;
    for (const TParam &column : columns)
        parts << form.arg(column.name.toString().toUpper());
    return parts.join(separator);
}

} // namespace

std::vector<Refusal> TableWriter::write(Connection &connection, const std::vector<RowChange> &changes)
{
    std::vector<Refusal> refusals;
    for (std::size_t position = 0; position < changes.size(); ++position) {
        const RowChange &change = changes[position];
        try {
            change.isInsert() ? insert(connection, change) : update(connection, change);
        } catch (const EConnectionLost &) {
            // A lost connection ends the whole batch, and the refusals gathered so far are not
            // returned. Other errors cost only their own change.
            throw;
        } catch (const Exception &error) {
            refusals.push_back(
                {position, "Cambio rechazado en " + describe(change) + ": " + messageOf(error)});
        }
    }
    return refusals;
}

void TableWriter::insert(Connection &connection, const RowChange &change)
{
    std::vector<TParam> values;
    values.reserve(change.after.size());
    for (std::size_t i = 0; i < change.after.size(); ++i) {
        // An unassigned column is left out of the statement, so the database applies its default.
        if (change.after[i].kind() != Variant::Kind::Unassigned)
            values.push_back({(*change.columns)[i].name, change.after[i]});
    }
    // The text is obtained before the values are moved into the parameters below, because it is
    // built from their names.
    const QString &sql = m_lastInsert.forColumns(values, [&] {
        return QString("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(m_table, joinNames(values, "%1", ", "), joinNames(values, ":%1", ", "));
    });
    if (connection.execute(sql, TParams(std::move(values))) == 0)
        throw EDatabaseError("La base de datos no insertó el registro.");
}

void TableWriter::update(Connection &connection, const RowChange &change)
{
    const std::vector<TParam> key = keyOf(change);
    // With part of the key missing, the WHERE clause could match other rows as well.
    if (key.size() != m_key.size())
        throw EDatabaseError("El cambio no trae la llave del registro.");
    // The prefix keeps the old key apart from a new one. Changing ID from 7 to 8 gives "SET ID =
    // :ID ... WHERE ID = :OLD_ID", with 8 and 7 bound.
    const auto byKey = [&key] { return " WHERE " + joinNames(key, "%1 = :OLD_%1", " AND "); };
    const auto ifAllowed = [&] {
        // The parentheses keep an OR inside the precondition from reaching past the key.
        return m_precondition.sql.isEmpty() ? byKey() : byKey() + " AND (" + m_precondition.sql + u')';
    };
    const auto withKey = [&key](std::vector<TParam> values) {
        for (const TParam &column : key)
            values.push_back({"OLD_" + column.name.toString(), column.value});
        return TParams(std::move(values));
    };
    const auto exists = [&](const QString &where) {
        return !connection.select("SELECT 1 FROM " + m_table + where, withKey({})).rows.empty();
    };

    std::vector<TParam> values;
    values.reserve(change.after.size() + key.size());
    for (std::size_t i = 0; i < change.after.size(); ++i) {
        if (change.after[i] != change.before[i])
            values.push_back({(*change.columns)[i].name, change.after[i]});
    }

    bool made = false;
    if (values.empty()) {
        // With nothing to write, the change counts as made where it could have been.
        made = exists(ifAllowed());
    } else {
        // Only the changed columns decide whether the kept text is reused, so the key columns and
        // the precondition must be the same for all changes given to one writer.
        const QString &sql = m_lastUpdate.forColumns(values, [&] {
            return "UPDATE " + m_table + " SET " + joinNames(values, "%1 = :%1", ", ") + ifAllowed();
        });
        made = connection.executeCounted(sql, withKey(std::move(values))) > 0;
    }
    if (made)
        return;
    // The key is tried alone first, to tell a row that is gone from one that the precondition
    // shuts out.
    if (!exists(byKey()))
        throw EDatabaseError("El registro ya no existe.");
    throw EDatabaseError(exists(ifAllowed()) ? "La base de datos no actualizó el registro."
                                             : m_precondition.refusal);
}

// Spells the statement anew only when the column names or their order differ from the last call.
// Columns A, B followed by A, B reuse the text; A alone replaces it. The reference shows the new
// text after such a replacement.
const QString &TableWriter::LastStatement::forColumns(const std::vector<TParam> &values,
                                                      const std::function<QString()> &spell)
{
    if (!std::equal(values.begin(), values.end(), columns.begin(), columns.end(),
                    [](const TParam &value, const Identifier &column) { return value.name == column; })) {
        sql = spell();
        columns.clear();
        for (const TParam &value : values)
            columns.push_back(value.name);
    }
    return sql;
}

std::vector<TParam> TableWriter::keyOf(const RowChange &change) const
{
    // An insert has its key in the new values. An update needs the old ones, under which the row
    // is still stored.
    const Row &row = change.isInsert() ? change.after : change.before;
    std::vector<TParam> key;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const auto name = std::find(m_key.begin(), m_key.end(), (*change.columns)[i].name);
        // The key comes out in the row's column order, and a key column that the change lacks is
        // skipped, which update detects by the count.
        if (name != m_key.end())
            key.push_back({*name, row[i]});
    }
    return key;
}

QString TableWriter::describe(const RowChange &change) const
{
    QStringList parts;
    // For a key of ID and LINE, the text after the table's name reads "(ID=7, LINE=2)".
    for (const TParam &column : keyOf(change))
        parts << column.name.toString() + u'=' + withoutTrailingBlanks(column.value.toString());
    return m_table + " (" + parts.join(", ") + u')';
}
