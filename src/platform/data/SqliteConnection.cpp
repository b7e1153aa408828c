#include "data/SqliteConnection.h"

#include "data/SqlText.h"
#include "data/SqliteTables.h"
#include "data/SqliteTimestamp.h"
#include "runtime/Text.h"

#include <QCache>
#include <QFileInfo>
#include <QScopeGuard>

#include <sqlite3.h>

#include <array>
#include <optional>
#include <string_view>

namespace {

/// SQLite's values carry their own types; only dates and fixed widths must be learnt from the declaration.
FieldDef describeColumn(sqlite3_stmt *statement, int index, const SqliteTables &tables)
{
    FieldDef column{sqlite3_column_name(statement, index)};
    const QString declared = QString::fromUtf8(sqlite3_column_decltype(statement, index)).toUpper();
    if (const FieldDef *value = declared.isEmpty() ? tables.valueNamed(column.name) : nullptr) {
        column.type = value->type;
        column.size = value->size;
    } else if (declared.startsWith("TIMESTAMP") || declared.startsWith("DATE")) {
        column.type = FieldType::DateTime;
    } else if (declared.startsWith("CHAR(")) {
        column.type = FieldType::FixedText;
        column.size = declared.sliced(5).remove(u')').toInt();
    }
    return column;
}

/// In such a column, empty text is what an import has left in the place of a null.
bool isNullableDateOrNumber(sqlite3_stmt *statement, int index)
{
    const char *table = sqlite3_column_table_name(statement, index);
    const char *declared = nullptr;
    int notNull = 0;
    if (table) {
        sqlite3_table_column_metadata(sqlite3_db_handle(statement), nullptr, table,
                                      sqlite3_column_origin_name(statement, index), &declared, nullptr,
                                      &notNull, nullptr, nullptr);
    }
    const auto isOfType = [declared](const char *pattern) {
        return sqlite3_strlike(pattern, declared, 0) == 0;
    };
    return declared && !notNull
           && std::ranges::none_of(std::array{"%CHAR%", "%CLOB%", "%TEXT%", "%BLOB%"}, isOfType);
}

Variant readValue(sqlite3_stmt *statement, int index, FieldType declared)
{
    sqlite3_value *value = sqlite3_column_value(statement, index);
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
        if (text.empty() && isNullableDateOrNumber(statement, index))
            return Null;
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
void sqlKeyUpper(sqlite3_context *call, int, sqlite3_value **arguments)
{
    if (const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(arguments[0])))
        returnText(call, withoutTrailingBlanks(QString::fromUtf8(text).toUpper()));
}

// Our statements call KEY_UPPER in place of UPPER, which is left alone: the file's indexes, views and
// triggers must compute here what they compute in any other program.
QString withKeyUpper(const QString &sql)
{
    return definesSchema(sql) ? sql : withCallsRenamed(sql, u"UPPER", u"KEY_UPPER");
}

void sqlStored(sqlite3_context *call, int, sqlite3_value **arguments)
{
    static_cast<const SqliteTables *>(sqlite3_user_data(call))->sqlStored(call, arguments);
}

class SqliteConnection final : public Connection
{
public:
    explicit SqliteConnection(const ConnectionSettings &settings);

    void exclusively(const QString &table, const std::function<void()> &work) override;
    void vouchFor(const std::vector<TableUse> &tables) override;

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
    const Columns &columnsOf(Statement &statement) const;
    Variant dataVersion() { return select("PRAGMA data_version").rows.at(0).at(0); }
    void switchToWriteAheadLog();
    int waitForLock(int attempts);
    void check(int outcome) const;
    sqlite3 *database() const { return m_database.get(); }

    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> m_database{nullptr, sqlite3_close};
    QCache<QString, Statement> m_statements{200};
    SqliteTables m_tables;
    Variant m_versionVouchedFor;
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
    check(sqlite3_create_function(database(), "KEY_UPPER", 1, pure, nullptr, sqlKeyUpper, nullptr, nullptr));
    check(sqlite3_create_function(database(), "STORED", 2, pure, &m_tables, sqlStored, nullptr, nullptr));
    // This reads the file, and so it also refuses one that is no database.
    check(sqlite3_exec(database(), "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr));
}

void SqliteConnection::exclusively(const QString &, const std::function<void()> &work)
{
    if (!sqlite3_get_autocommit(database()))
        return work();

    runCommand("BEGIN IMMEDIATE", {});
    const auto rollback = qScopeGuard([this] {
        if (!sqlite3_get_autocommit(database()))
            sqlite3_exec(database(), "ROLLBACK", nullptr, nullptr, nullptr);
    });
    work();
    runCommand("COMMIT", {});
}

// The tables are searched again only when another session has written to the file.
void SqliteConnection::vouchFor(const std::vector<TableUse> &tables)
{
    const Variant version = dataVersion();
    if (version == m_versionVouchedFor)
        return;
    const auto compileAnew = qScopeGuard([this] { m_statements.clear(); });
    m_tables.vouchFor(*this, tables);
    m_versionVouchedFor = version;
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
            row.push_back(readValue(handle, index++, column.type));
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

    const QByteArray text = m_tables.typed(withPositionalMarkers(withKeyUpper(sql))).toUtf8();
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

const Columns &SqliteConnection::columnsOf(Statement &statement) const
{
    sqlite3_stmt *handle = statement.handle.get();
    const int compilations = 1 + sqlite3_stmt_status(handle, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (std::exchange(statement.compilations, compilations) != compilations) {
        FieldDefs columns;
        for (int index = 0; index < sqlite3_column_count(handle); ++index)
            columns.push_back(describeColumn(handle, index, m_tables));
        statement.columns = makeColumns(std::move(columns));
    }
    return statement.columns;
}

// The switch rewrites the file's header, so it waits for the first write: a session that is refused leaves
// the file as it found it. If another session is in the way, this write uses the journal, which is as safe.
void SqliteConnection::switchToWriteAheadLog()
{
    if (m_writeAheadLog || !sqlite3_get_autocommit(database()))
        return;
    const bool isVouchedFor = m_versionVouchedFor.hasValue() && m_versionVouchedFor == dataVersion();
    m_writeAheadLog =
        sqlite3_exec(database(), "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (isVouchedFor)
        m_versionVouchedFor = dataVersion(); // The switch makes a new version of the same data.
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
