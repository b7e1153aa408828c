/*
 * Guards a SQLite file's loosely typed tables by registering their columns, searching their rows
 * for misfits and rewriting selects so that values pass through a check. Admitting a table gives
 * its known columns numbers, which are their positions in m_columns. Those numbers are written
 * into the STORED calls of the select lists, and sqlStored turns them back into a column's type.
 * The admission of the tables must therefore come before the rewriting of a select, and STORED
 * must already answer from this object while they are admitted.
 */
#include "data/SqliteTables.h"

#include "data/SqliteTimestamp.h"
#include "runtime/Text.h"

#include <QStringList>

#include <sqlite3.h>

namespace {

const FieldDef *find(const FieldDefs &fields, const Identifier &name)
{
    const auto field = std::find_if(fields.begin(), fields.end(), [&](auto &f) { return f.name == name; });
    return field == fields.end() ? nullptr : &*field;
}

/// A number is given as its digits.
std::string_view textOf(sqlite3_value *value)
{
    // The text is asked for before its length, since the call may convert the value and the length
    // must be that of the converted form.
    const auto *characters = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return {characters, static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

bool isBlankText(sqlite3_value *value)
{
    return sqlite3_value_type(value) == SQLITE_TEXT
           && textOf(value).find_first_not_of(' ') == std::string_view::npos;
}

bool isNumber(sqlite3_value *value)
{
    const int type = sqlite3_value_type(value);
    return type == SQLITE_INTEGER || (type == SQLITE_FLOAT && std::isfinite(sqlite3_value_double(value)));
}

template <std::integral Whole>
bool isWhole(sqlite3_value *value)
{
    if (!isNumber(value))
        return false;
    // A fraction is cut off here, so 3.5 becomes 3 and fails the comparison, while 3.0 passes as
    // whole.
    const qint64 whole = sqlite3_value_int64(value);
    return std::in_range<Whole>(whole) && static_cast<double>(whole) == sqlite3_value_double(value);
}

bool isTextWithin(sqlite3_value *value, int width)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return false;
    const QByteArrayView bytes = textOf(value);
    // UTF-8 never takes fewer bytes than QString takes characters, so a text whose bytes fit needs
    // no decoding. With a width of 3, "año" has 4 bytes and is decoded, and its 3 characters fit.
    return bytes.isValidUtf8()
           && (bytes.size() <= width || withoutTrailingBlanks(QString::fromUtf8(bytes)).size() <= width);
}

/// Makes the value the call's result, in the form in which it compares rightly; or says what it is not.
QString giveAs(const FieldDef &field, sqlite3_value *value, sqlite3_context *call)
{
    const auto asItStands = [=] {
        sqlite3_result_value(call, value);
        return QString();
    };
    switch (field.type) {
    case FieldType::SmallInt:
        return isWhole<qint16>(value) ? asItStands() : "un número entero de -32768 a 32767";
    case FieldType::Integer:
        return isWhole<qint32>(value) ? asItStands() : "un número entero de 32 bits";
    case FieldType::Float:
        return isNumber(value) ? asItStands() : "un número";
    case FieldType::DateTime:
        // A number is read by its digits, so 20240131 passes as 2024-01-31. A blob is refused
        // unread.
        if (const auto moment =
                sqlite3_value_type(value) == SQLITE_BLOB ? std::nullopt : readTimestamp(textOf(value))) {
            const QByteArray text = sqliteTimestamp(*moment);
            // SQLITE_TRANSIENT has SQLite copy the bytes, which are gone once this function
            // returns.
            sqlite3_result_text64(call, text.constData(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            return {};
        }
        return "una fecha de la forma AAAA-MM-DD";
    default:
        return isTextWithin(value, field.size)
                   ? asItStands()
                   : QString("un texto en UTF-8 de longitud %1 o menor").arg(field.size);
    }
}

// A union weeds out its duplicates by the collation of its first select.
void requirePaddingIgnored(Connection &file, const QString &table, const QString &key)
{
    // The first select adds no rows, only its column's collation. Under RTRIM the two spellings
    // merge into one row; under BINARY both remain and the table is refused.
    const QString twoSpellings = "SELECT %1 FROM main.%2 WHERE 0 UNION SELECT 'a' UNION SELECT 'a '";
    if (file.select(twoSpellings.arg(key, table)).rows.size() != 1) {
        throw EDatabaseError(
            QString("La tabla %1 no se puede usar: su columna %2 debe declararse con COLLATE RTRIM.")
                .arg(table, key));
    }
}

} // namespace

void SqliteTables::vouchFor(Connection &file, const std::vector<TableUse> &tables)
{
    *this = {};
    for (const TableUse &table : tables)
        admit(file, table);
}

void SqliteTables::admit(Connection &file, const TableUse &table)
{
    const RowSet declared =
        file.select(R"(SELECT name, "notnull" FROM pragma_table_xinfo(:NAME))", {{"NAME", table.name}});
    QStringList selectList;
    QStringList readings;
    for (const Row &column : declared.rows) {
        const QString name = column[0].toString();
        const QString quoted = u'"' + QString(name).replace(u'"', R"("")") + u'"';
        const FieldDef *key = find(table.keys, name);
        const FieldDef *field = key ? key : find(table.values, name);
        if (!field) {
            selectList << quoted;
            continue;
        }

        // The number is taken before the column is added, so it equals the index the column is
        // about to have.
        const QString reading = QString("STORED(%1, %2)").arg(m_columns.size()).arg(quoted);
        m_columns.push_back({table.name, *field});
        m_columns.back().field.isRequired = column[1] == 1;
        readings << "count(" + reading + u')';

        const bool isText = field->type == FieldType::FixedText;
        if (key && isText)
            requirePaddingIgnored(file, table.name, key->name.toString());
        // A function's result loses the column's collation, so text gets RTRIM back explicitly. A
        // key read bare keeps its own.
        selectList << (key ? quoted : reading + (isText ? " COLLATE RTRIM AS " : " AS ") + quoted);
    }
    if (readings.isEmpty())
        return;
    file.select("SELECT " + readings.join(", ") + " FROM main." + table.name);
    m_standIns.push_back({table.name, selectList.join(", ")});
}

QString SqliteTables::typed(const QString &sql) const
{
    if (!trimView(sql).startsWith(u"SELECT", Qt::CaseInsensitive))
        return sql;

    // A table has its ROWID unasked, and leaves it out of "*". A stand-in has it only if it lists it.
    const QString rowId = sql.contains(u"ROWID", Qt::CaseInsensitive) ? ", ROWID AS ROWID" : "";
    QStringList named;
    for (const auto &[table, selectList] : m_standIns) {
        if (sql.contains(table, Qt::CaseInsensitive))
            named
                << QString("%1 AS NOT MATERIALIZED (SELECT %2 FROM main.%1)").arg(table, selectList + rowId);
    }
    return named.isEmpty() ? sql : "WITH " + named.join(", ") + u' ' + sql;
}

// When several tables have a column of this name, the first one admitted answers. The pointer
// leads into m_columns and lasts until the next vouchFor.
const FieldDef *SqliteTables::valueNamed(const Identifier &name) const
{
    const auto column =
        std::find_if(m_columns.begin(), m_columns.end(), [&](auto &c) { return c.field.name == name; });
    return column == m_columns.end() ? nullptr : &column->field;
}

void SqliteTables::sqlStored(sqlite3_context *call, sqlite3_value **arguments) const
{
    // A negative number becomes a huge one in this cast, so the one comparison below refuses it
    // too.
    const auto number = static_cast<std::size_t>(sqlite3_value_int(arguments[0]));
    if (number >= m_columns.size())
        return sqlite3_result_error_code(call, SQLITE_RANGE);
    const auto &[table, field] = m_columns[number];
    sqlite3_value *value = arguments[1];

    // Blank text stays a value in a text column. In a required number or date column it goes on to
    // giveAs, which refuses it.
    const bool blankIsNull = !field.isRequired && field.type != FieldType::FixedText;
    if (sqlite3_value_type(value) == SQLITE_NULL || (blankIsNull && isBlankText(value)))
        return sqlite3_result_null(call);

    // An empty answer means that giveAs has already set the call's result.
    if (const QString expected = giveAs(field, value, call); !expected.isEmpty()) {
        const QString error =
            QString("La tabla %1 tiene en la columna %2 el valor '%3', que no está guardado como %4.")
                .arg(table, field.name.toString(), QString::fromUtf8(textOf(value)), expected);
        sqlite3_result_error(call, error.toUtf8(), -1);
    }
}
