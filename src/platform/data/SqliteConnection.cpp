#include "data/SqliteConnection.h"

#include "data/SqlText.h"
#include "runtime/Text.h"

#include <QCache>
#include <QFileInfo>
#include <QScopeGuard>

#include <sqlite3.h>

#include <array>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view timestampForm = "0000-00-00 00:00:00.000";

struct Digits
{
    std::size_t at;
    std::size_t count;
};
constexpr std::array<Digits, 7> timestampParts{{{0, 4}, {5, 2}, {8, 2}, {11, 2}, {14, 2}, {17, 2}, {20, 3}}};

/// Also reads the shorter forms that people and SQLite's own functions write, down to the date alone.
std::optional<TDateTime> readTimestamp(std::string_view text)
{
    if (text.size() != 10 && text.size() != 16 && text.size() != 19 && text.size() != timestampForm.size())
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool fits =
            timestampForm[i] == '0' ? text[i] >= '0' && text[i] <= '9' : text[i] == timestampForm[i];
        if (!fits)
            return std::nullopt;
    }
    std::array<int, timestampParts.size()> values{};
    for (std::size_t part = 0; part < values.size() && timestampParts[part].at < text.size(); ++part) {
        for (const char digit : text.substr(timestampParts[part].at, timestampParts[part].count))
            values[part] = values[part] * 10 + (digit - '0');
    }
    const DateParts date{values[0], values[1], values[2]};
    const TimeParts time{values[3], values[4], values[5], values[6]};
    return isValidDate(date) && isValidTime(time) ? std::optional(encodeDateTime(date, time)) : std::nullopt;
}

/// SQLite's values carry their own types; only dates and fixed widths must be learnt from the declaration.
FieldDef describeColumn(sqlite3_stmt *statement, int index)
{
    FieldDef column{sqlite3_column_name(statement, index)};
    const QString declared = QString::fromUtf8(sqlite3_column_decltype(statement, index)).toUpper();
    if (declared.startsWith("TIMESTAMP") || declared.startsWith("DATE")) {
        column.type = FieldType::DateTime;
    } else if (declared.startsWith("CHAR(")) {
        column.type = FieldType::FixedText;
        column.size = declared.sliced(5).remove(u')').toInt();
    }
    return column;
}

Variant readValue(sqlite3_value *value, FieldType declared)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return qint64{sqlite3_value_int64(value)};
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_value_blob(value));
        return QByteArray(bytes, sqlite3_value_bytes(value));
    }
    case SQLITE_TEXT: {
        const auto *characters = reinterpret_cast<const char *>(sqlite3_value_text(value));
        const std::string_view text(characters, sqlite3_value_bytes(value));
        if (const auto moment = declared == FieldType::DateTime ? readTimestamp(text) : std::nullopt)
            return *moment;
        return QString::fromUtf8(text.data(), std::ssize(text));
    }
    default:
        return Null;
    }
}

int bindText(sqlite3_stmt *statement, int index, const QByteArray &utf8)
{
    return sqlite3_bind_text64(statement, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

int bindValue(sqlite3_stmt *statement, int index, const Variant &value)
{
    switch (value.kind()) {
    case Variant::Kind::Unassigned:
    case Variant::Kind::SqlNull:
        return sqlite3_bind_null(statement, index);
    case Variant::Kind::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case Variant::Kind::Date:
        return bindText(statement, index, sqliteTimestamp(value.toDateTime()));
    case Variant::Kind::Text:
        return bindText(statement, index, value.toBytes());
    case Variant::Kind::Bytes: {
        const QByteArray bytes = value.toBytes();
        return sqlite3_bind_blob64(statement, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
    }
    default:
        return sqlite3_bind_int64(statement, index, value.toInt64());
    }
}

void returnText(sqlite3_context *call, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text64(call, utf8.constData(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void sqlChr(sqlite3_context *call, int, sqlite3_value **arguments)
{
    const auto code = static_cast<char32_t>(sqlite3_value_int(arguments[0]));
    returnText(call, QString::fromUcs4(&code, 1));
}

// SQLite's own UPPER knows no Ñ. And since a function's result has lost its column's RTRIM collation,
// this one drops the padding, so that UPPER(key) = UPPER(:KEY) matches as key = :KEY does.
void sqlUpper(sqlite3_context *call, int, sqlite3_value **arguments)
{
    if (const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(arguments[0])))
        returnText(call, withoutTrailingBlanks(QString::fromUtf8(text).toUpper()));
}

class SqliteConnection final : public Connection
{
public:
    explicit SqliteConnection(const ConnectionSettings &settings);

    void exclusively(const QString &table, const std::function<void()> &work) override;

private:
    struct Statement
    {
        std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> handle;
        std::vector<Identifier> markers;
        Columns columns;
        int compilations = 0; ///< SQLite compiles anew when a table changes, and "*" may then mean more.
    };

    RowSet runSelect(const QString &sql, const TParams &params) override;
    qint64 runCommand(const QString &sql, const TParams &params) override;

    Statement &prepared(const QString &sql);
    static const Columns &columnsOf(Statement &statement);
    void switchToWriteAheadLog();
    int waitForLock(int attempts);
    void check(int outcome) const;
    sqlite3 *database() const { return m_database.get(); }

    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> m_database{nullptr, sqlite3_close};
    QCache<QString, Statement> m_statements{200};
    bool m_writeAheadLog = false;
    bool m_lockOutlastedWait = false;
};

SqliteConnection::SqliteConnection(const ConnectionSettings &settings) : Connection(settings.driverName)
{
    // An absolute path, so that no name is taken for a URI or for a database in memory.
    const QFileInfo file(settings.database);
    if (!file.isFile())
        throw EDatabaseError("El archivo no existe.");
    sqlite3 *opened = nullptr;
    const int outcome = sqlite3_open_v2(QFile::encodeName(file.absoluteFilePath()), &opened,
                                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    m_database.reset(opened);
    check(outcome);
    if (sqlite3_db_readonly(database(), "main") == 1)
        throw EDatabaseError("El archivo es de solo lectura.");

    sqlite3_busy_handler(
        database(),
        [](void *self, int attempts) { return static_cast<SqliteConnection *>(self)->waitForLock(attempts); },
        this);
    constexpr int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    check(sqlite3_create_function(database(), "CHR", 1, pure, nullptr, sqlChr, nullptr, nullptr));
    check(sqlite3_create_function(database(), "UPPER", 1, pure, nullptr, sqlUpper, nullptr, nullptr));
    // This reads the file, and so it also refuses one that is no database.
    check(sqlite3_exec(database(), "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr));
}

void SqliteConnection::exclusively(const QString &, const std::function<void()> &work)
{
    runCommand("BEGIN IMMEDIATE", {});
    const auto rollback = qScopeGuard([this] {
        if (!sqlite3_get_autocommit(database()))
            sqlite3_exec(database(), "ROLLBACK", nullptr, nullptr, nullptr);
    });
    work();
    runCommand("COMMIT", {});
}

RowSet SqliteConnection::runSelect(const QString &sql, const TParams &params)
{
    Statement &statement = prepared(sql);
    sqlite3_stmt *handle = statement.handle.get();
    const auto reset = qScopeGuard([handle] { sqlite3_reset(handle); });
    for (int place = 0; place < std::ssize(statement.markers); ++place)
        check(bindValue(handle, place + 1, params.valueFor(statement.markers[place], place)));

    int outcome = sqlite3_step(handle);
    RowSet result{columnsOf(statement)};
    for (; outcome == SQLITE_ROW; outcome = sqlite3_step(handle)) {
        Row &row = result.rows.emplace_back();
        row.reserve(result.columns->size());
        for (int index = 0; const FieldDef &column : *result.columns)
            row.push_back(readValue(sqlite3_column_value(handle, index++), column.type));
    }
    check(outcome);
    return result;
}

qint64 SqliteConnection::runCommand(const QString &sql, const TParams &params)
{
    switchToWriteAheadLog();
    runSelect(sql, params);
    m_lockOutlastedWait = false;
    return sqlite3_changes(database());
}

SqliteConnection::Statement &SqliteConnection::prepared(const QString &sql)
{
    if (Statement *known = m_statements.object(sql))
        return *known;

    const QByteArray text = withPositionalMarkers(sql).toUtf8();
    sqlite3_stmt *handle = nullptr;
    const char *rest = nullptr;
    check(sqlite3_prepare_v3(database(), text, -1, SQLITE_PREPARE_PERSISTENT, &handle, &rest));
    auto statement = std::make_unique<Statement>(Statement{{handle, sqlite3_finalize}, parameterNames(sql)});
    if (!handle || !isBlank(QString::fromUtf8(rest)))
        throw EDatabaseError("Se esperaba exactamente una sentencia SQL.");

    Statement &kept = *statement;
    m_statements.insert(sql, statement.release());
    return kept;
}

const Columns &SqliteConnection::columnsOf(Statement &statement)
{
    sqlite3_stmt *handle = statement.handle.get();
    const int compilations = 1 + sqlite3_stmt_status(handle, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (std::exchange(statement.compilations, compilations) != compilations) {
        FieldDefs columns;
        for (int index = 0; index < sqlite3_column_count(handle); ++index)
            columns.push_back(describeColumn(handle, index));
        statement.columns = makeColumns(std::move(columns));
    }
    return statement.columns;
}

// The switch rewrites the file's header, so it waits for the first write: a session that is refused leaves
// the file as it found it. If another session is in the way, this write uses the journal, which is as safe.
void SqliteConnection::switchToWriteAheadLog()
{
    if (!m_writeAheadLog && sqlite3_get_autocommit(database()))
        m_writeAheadLog =
            sqlite3_exec(database(), "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Waits about five seconds. A lock that outlasts them is not waited for again until a write has got
// through, or a run of a thousand requests would wait a thousand times.
int SqliteConnection::waitForLock(int attempts)
{
    constexpr int pauseMilliseconds = 2;
    if (attempts * pauseMilliseconds >= 5000)
        m_lockOutlastedWait = true;
    if (m_lockOutlastedWait)
        return 0;
    sqlite3_sleep(pauseMilliseconds);
    return 1;
}

void SqliteConnection::check(int outcome) const
{
    if (outcome == SQLITE_OK || outcome == SQLITE_DONE)
        return;
    const QString reason = QString::fromUtf8(sqlite3_errmsg(database()));
    switch (outcome) {
    case SQLITE_BUSY:
        throw EDatabaseError("La base de datos está bloqueada por otro proceso (" + reason + ").");
    case SQLITE_NOTADB:
        throw EDatabaseError("El archivo no es una base de datos (" + reason + ").");
    default:
        throw EDatabaseError(reason);
    }
}

} // namespace

std::unique_ptr<Connection> openSqlite(const ConnectionSettings &settings)
{
    // SQLite's memory statistics, which nobody reads, take a lock for every allocation.
    [[maybe_unused]] static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    try {
        return std::make_unique<SqliteConnection>(settings);
    } catch (Exception &error) {
        error.prepend("No se pudo abrir la base de datos " + settings.database + ": ");
        throw;
    }
}

QByteArray sqliteTimestamp(TDateTime moment)
{
    const auto [year, month, day] = decodeDate(moment);
    const auto [hour, minute, second, millisecond] = decodeTime(moment);
    QByteArray text(timestampForm.data(), timestampForm.size());
    for (std::size_t part = 0; int value : {year, month, day, hour, minute, second, millisecond}) {
        const auto [at, count] = timestampParts[part++];
        for (char *digit = text.data() + at + count; value > 0; value /= 10)
            *--digit = static_cast<char>('0' + value % 10);
    }
    return text;
}
