/*
 * Runs statements over ODBC and turns its diagnostics into exceptions. A call goes from runSelect
 * or runCommand to run, which takes a Statement from the cache by its SQL text, binds the
 * parameters and returns rows or a count. This happens inside noticingLoss, which tells a lost
 * session from a refused statement. The flag for an open transaction is shared by runCommand,
 * inTransaction and needsReplacing, so it has to follow transactions begun by a statement as well
 * as those begun here.
 */
#include "data/OdbcConnection.h"

#include "data/SqlText.h"
#include "runtime/Text.h"

#include <QCache>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStringList>

#include <sql.h>
#include <sqlext.h>

#include <array>

namespace {

// Text buffers are handed over in both directions without conversion.
static_assert(sizeof(SQLWCHAR) == sizeof(QChar), "the ODBC driver manager must speak UTF-16");

constexpr SQLULEN loginSeconds = 15;
constexpr SQLULEN statementSeconds = 30;

// ODBC takes its input through pointers that are not const, and its numeric options as pointers.
SQLWCHAR *wide(const QString &text)
{
    // The pointer leads into the text, and is good only while that lives unchanged.
    return const_cast<SQLWCHAR *>(text.utf16());
}

SQLPOINTER option(SQLULEN value)
{
    return reinterpret_cast<SQLPOINTER>(value); // NOLINT(performance-no-int-to-ptr)
}

/// A failure with an SQLSTATE of class 08.
struct ELinkFailure : EDatabaseError
{
    using EDatabaseError::EDatabaseError;
};

/// Owns an environment, a connection or a statement, and turns its diagnostics into exceptions.
class Handle
{
public:
    // If this raises, the destructor does not run, so a handle that was never allocated is not
    // freed.
    Handle(SQLSMALLINT type, SQLHANDLE parent) : m_type(type)
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &m_handle)))
            throw EDatabaseError("El controlador ODBC no está disponible.");
    }

    ~Handle()
    {
        // ODBC does not free a connection that is still connected. For one that never connected
        // the call merely fails, which is ignored.
        if (m_type == SQL_HANDLE_DBC)
            SQLDisconnect(m_handle);
        SQLFreeHandle(m_type, m_handle);
    }

    Q_DISABLE_COPY_MOVE(Handle)

    operator SQLHANDLE() const { return m_handle; }

    /// False for "no data".
    bool check(SQLRETURN outcome) const
    {
        // Success with a warning counts as success. The reading of long values in pieces depends
        // on this, as each cut piece comes with such a warning.
        if (!SQL_SUCCEEDED(outcome) && outcome != SQL_NO_DATA)
            raiseDiagnostics();
        return outcome != SQL_NO_DATA;
    }

private:
    [[noreturn]] void raiseDiagnostics() const
    {
        QStringList messages;
        bool linkFailed = false;
        std::array<SQLWCHAR, SQL_SQLSTATE_SIZE + 1> state{};
        // A longer message is cut to fit, and its last unit stays free for the NUL.
        std::array<SQLWCHAR, 1024> text{};
        SQLINTEGER code = 0;
        SQLSMALLINT length = 0;
        // Records count from 1, and the loop ends at the first that cannot be had. No other call
        // may use this handle before, since it would clear them.
        for (SQLSMALLINT record = 1; SQL_SUCCEEDED(SQLGetDiagRecW(
                 m_type, m_handle, record, state.data(), &code, text.data(), text.size() - 1, &length));
             ++record) {
            messages << QStringView(text.data()).toString().simplified();
            // One record of that class is enough, wherever it stands among the others.
            linkFailed |= QStringView(state.data()).startsWith(u"08");
        }
        if (linkFailed)
            throw ELinkFailure(messages.join(u' '));
        throw EDatabaseError(messages.isEmpty() ? "El controlador ODBC falló sin dar un motivo."
                                                : messages.join(u' '));
    }

    SQLSMALLINT m_type;
    SQLHANDLE m_handle = SQL_NULL_HANDLE;
};

/// A parameter in the driver's terms. The driver reads the buffer when the statement is executed.
struct Binding
{
    // As it stands, a binding describes a null: a text of size 1 whose length is the null mark.
    // For a value, run replaces the length with the number of bytes.
    SQLSMALLINT cType = SQL_C_CHAR;
    SQLSMALLINT sqlType = SQL_VARCHAR;
    QByteArray buffer;
    SQLULEN size = 1;
    SQLSMALLINT decimals = 0;
    SQLLEN length = SQL_NULL_DATA;
};

template <typename T>
QByteArray bytesOf(const T &value)
{
    return {reinterpret_cast<const char *>(&value), sizeof value};
}

Binding bindingOf(TDateTime moment)
{
    const auto [year, month, day] = decodeDate(moment);
    const auto [hour, minute, second, millisecond] = decodeTime(moment);
    const SQL_TIMESTAMP_STRUCT stamp{SQLSMALLINT(year),
                                     SQLUSMALLINT(month),
                                     SQLUSMALLINT(day),
                                     SQLUSMALLINT(hour),
                                     SQLUSMALLINT(minute),
                                     SQLUSMALLINT(second),
                                     SQLUINTEGER(millisecond * 1'000'000)};
    // The fraction of a stamp counts nanoseconds, so 250 ms went in as 250'000'000. The size is
    // that of "yyyy-mm-dd hh:mm:ss.fff", 23 characters with 3 decimals.
    return {SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, bytesOf(stamp), 23, 3};
}

// Short text goes as CHAR: only then does Oracle disregard trailing blanks when it compares keys.
Binding bindingOf(const QString &text)
{
    // A text of 1000 units still goes as CHAR, and one of 1001 as long text. An empty one goes as
    // VARCHAR.
    const SQLSMALLINT type = text.isEmpty()        ? SQL_WVARCHAR
                             : text.size() <= 1000 ? SQL_WCHAR
                                                   : SQL_WLONGVARCHAR;
    // The buffer counts bytes and the size counts characters: 5 characters make 10 and 5. The size
    // is at least 1, as ODBC has no text of width 0, while the length of an empty text remains 0.
    return {SQL_C_WCHAR, type, QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2),
            std::max<SQLULEN>(text.size(), 1)};
}

Binding bindingOf(const Variant &value)
{
    switch (value.kind()) {
    case Variant::Kind::Unassigned:
    case Variant::Kind::SqlNull:
        return {};
    case Variant::Kind::Boolean:
    case Variant::Kind::SmallInt:
        // The buffer holds the 32 bits of toInteger, and the C type must say so, although the
        // server is told of a narrower number.
        return {SQL_C_SLONG, SQL_SMALLINT, bytesOf(value.toInteger())};
    case Variant::Kind::Integer:
        return {SQL_C_SLONG, SQL_INTEGER, bytesOf(value.toInteger())};
    case Variant::Kind::Float:
        return {SQL_C_DOUBLE, SQL_DOUBLE, bytesOf(value.toDouble())};
    case Variant::Kind::Date:
        return bindingOf(value.toDateTime());
    case Variant::Kind::Text:
        return bindingOf(value.toString());
    case Variant::Kind::Bytes:
        return {SQL_C_BINARY, SQL_VARBINARY, value.toBytes(), SQLULEN(value.toBytes().size())};
    default:
        return {SQL_C_SBIGINT, SQL_BIGINT, bytesOf(value.toInt64())};
    }
}

FieldType fieldTypeOf(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    case SQL_BIT:
    case SQL_TINYINT:
    case SQL_SMALLINT:
        return FieldType::SmallInt;
    case SQL_INTEGER:
        return FieldType::Integer;
    // These share the double, in which whole numbers are exact up to 2 to the power of 53.
    case SQL_BIGINT:
    case SQL_DECIMAL:
    case SQL_NUMERIC:
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return FieldType::Float;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
        return FieldType::DateTime;
    case SQL_CHAR:
    case SQL_WCHAR:
        return FieldType::FixedText;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return FieldType::Blob;
    // This takes in VARCHAR and the long texts, and any type that is not listed.
    default:
        return FieldType::Text;
    }
}

// One SQL text on a statement handle of its own, which can be run again and again. With parameters
// it is prepared once, in the constructor; without, it is sent as text at each run. Bindings and
// columns are members because the driver keeps pointers to the first, and later runs reuse the
// second.
class Statement
{
public:
    // Both the marked text and the list of names come from the same SQL, so that name n belongs to
    // marker n.
    Statement(const Handle &connection, const QString &sql)
        : m_handle(SQL_HANDLE_STMT, connection), m_text(withPositionalMarkers(sql)),
          m_markers(parameterNames(sql))
    {
        // Not every driver has a time limit, and the statement is good without.
        SQLSetStmtAttrW(m_handle, SQL_ATTR_QUERY_TIMEOUT, option(statementSeconds), 0);
        if (!m_markers.empty())
            m_handle.check(SQLPrepareW(m_handle, wide(m_text), SQL_NTS));
    }

    /// Whether the server takes that marker for a text of varying width. To be asked before the first run.
    bool takesVaryingText(std::size_t place) const
    {
        const auto closing = qScopeGuard([this] { SQLFreeStmt(m_handle, SQL_CLOSE); });
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT decimals = 0;
        SQLSMALLINT nullable = 0;
        // ODBC counts parameters from 1, the places here from 0.
        m_handle.check(SQLDescribeParam(m_handle, place + 1, &type, &size, &decimals, &nullable));
        return fieldTypeOf(type) == FieldType::Text;
    }

    RowSet select(const TParams &params)
    {
        // Closes the cursor on every way out, or the handle could not be run again. The
        // preparation is kept.
        const auto closing = qScopeGuard([this] { SQLFreeStmt(m_handle, SQL_CLOSE); });
        run(params);
        // Asked after the run, since a statement that is sent directly has no columns to describe
        // before.
        RowSet result{columns()};
        while (m_handle.check(SQLFetch(m_handle))) {
            Row &row = result.rows.emplace_back();
            // Read from left to right, because many drivers refuse to go back to an earlier
            // column.
            for (SQLUSMALLINT number = 1; const FieldDef &column : *result.columns)
                row.push_back(read(number++, column.type));
        }
        return result;
    }

    qint64 execute(const TParams &params)
    {
        const auto closing = qScopeGuard([this] { SQLFreeStmt(m_handle, SQL_CLOSE); });
        SQLLEN changed = -1;
        // An UPDATE or DELETE that finds no row may answer "no data", which is a count of 0 and no
        // failure. A driver that cannot count gives -1, and that is passed on.
        if (run(params))
            m_handle.check(SQLRowCount(m_handle, &changed));
        else
            changed = 0;
        // A server may send the count first and a trigger's refusal after it.
        while (m_handle.check(SQLMoreResults(m_handle))) {
        }
        return changed;
    }

private:
    bool run(const TParams &params)
    {
        // SQL Server runs a prepared statement as a procedure, at whose end a SET would be undone.
        if (m_markers.empty())
            return m_handle.check(SQLExecDirectW(m_handle, wide(m_text), SQL_NTS));

        // Brought to its full size before the first binding. The driver holds the addresses of
        // buffer and length until SQLExecute, and a vector that grew would move them.
        m_bindings.assign(m_markers.size(), {});
        for (std::size_t place = 0; place < m_markers.size(); ++place) {
            const Variant &value = params.valueFor(m_markers[place], place);
            Binding &binding = m_bindings[place] = bindingOf(value);
            // Without a value the length remains the null mark.
            if (value.hasValue())
                binding.length = binding.buffer.size();
            m_handle.check(SQLBindParameter(m_handle, place + 1, SQL_PARAM_INPUT, binding.cType,
                                            binding.sqlType, binding.size, binding.decimals,
                                            binding.buffer.data(), binding.buffer.size(), &binding.length));
        }
        return m_handle.check(SQLExecute(m_handle));
    }

    const Columns &columns()
    {
        SQLSMALLINT count = 0;
        m_handle.check(SQLNumResultCols(m_handle, &count));
        // Reused while the count is the same, which saves describing each column again and gives a
        // dataset the columns that it is already bound to.
        if (m_columns && std::ssize(*m_columns) == count)
            return m_columns;

        FieldDefs described;
        for (int number = 1; number <= count; ++number) {
            std::array<SQLWCHAR, 256> name{};
            SQLSMALLINT sqlType = 0;
            SQLULEN size = 0;
            m_handle.check(SQLDescribeColW(m_handle, number, name.data(), name.size() - 1, nullptr, &sqlType,
                                           &size, nullptr, nullptr));
            const FieldType type = fieldTypeOf(sqlType);
            // Only a CHAR needs its width, since TField pads to it; 0 means no limit for the
            // others.
            described.push_back({QStringView(name.data()).toString(), type,
                                 type == FieldType::FixedText ? narrow<int>(size) : 0});
        }
        return m_columns = makeColumns(std::move(described));
    }

    Variant read(SQLUSMALLINT column, FieldType type)
    {
        switch (type) {
        case FieldType::SmallInt:
        case FieldType::Integer:
            return readFixed<qint32>(column, SQL_C_SLONG, std::identity());
        case FieldType::Float:
            return readFixed<double>(column, SQL_C_DOUBLE, std::identity());
        case FieldType::DateTime:
            return readFixed<SQL_TIMESTAMP_STRUCT>(column, SQL_C_TYPE_TIMESTAMP, [](const auto &stamp) {
                // Nanoseconds go back to milliseconds: 250'000'000 gives 250, and anything finer
                // is dropped.
                return encodeDateTime(
                    {stamp.year, stamp.month, stamp.day},
                    {stamp.hour, stamp.minute, stamp.second, int(stamp.fraction / 1'000'000)});
            });
        case FieldType::Blob:
            return readInPieces<QByteArray>(column, SQL_C_BINARY);
        default:
            return readInPieces<QString>(column, SQL_C_WCHAR);
        }
    }

    template <typename T>
    Variant readFixed(SQLUSMALLINT column, SQLSMALLINT cType, const auto &convert)
    {
        // T must have the size and layout that cType names, because the driver writes straight
        // into it.
        T value{};
        SQLLEN length = 0;
        m_handle.check(SQLGetData(m_handle, column, cType, &value, sizeof value, &length));
        // Only the length tells of a null; the value would then read as a plain zero.
        return length == SQL_NULL_DATA ? Variant(Null) : Variant(convert(value));
    }

    template <typename Sequence>
    Variant readInPieces(SQLUSMALLINT column, SQLSMALLINT cType)
    {
        using Unit = typename Sequence::value_type;
        std::array<Unit, 1024> piece{};
        // For text this is 2048 bytes less 2, or 1023 characters; for binary data the whole 1024
        // bytes.
        const SQLLEN room = sizeof piece - (cType == SQL_C_WCHAR ? sizeof(Unit) : 0); // Text ends in a NUL.
        Sequence whole;
        SQLLEN left = 0;
        while (m_handle.check(SQLGetData(m_handle, column, cType, piece.data(), sizeof piece, &left))) {
            if (left == SQL_NULL_DATA)
                return Null;
            // The driver reports what was left before this call. For 1500 characters that is 3000
            // bytes, more than 2046, so 1023 characters are taken; the next call reports 954, and
            // the last 477 end the loop. Where the driver cannot tell the total, the piece is
            // taken as full.
            const bool more = left == SQL_NO_TOTAL || left > room;
            whole.append(piece.data(), (more ? room : left) / sizeof(Unit));
            if (!more)
                break;
        }
        return whole;
    }

    Handle m_handle;
    QString m_text;
    std::vector<Identifier> m_markers;
    std::vector<Binding> m_bindings;
    Columns m_columns;
};

struct Environment : Handle
{
    Environment() : Handle(SQL_HANDLE_ENV, SQL_NULL_HANDLE)
    {
        // The version has to be set before a connection is allocated from the environment, so it
        // is done in the constructor.
        check(SQLSetEnvAttr(*this, SQL_ATTR_ODBC_VERSION, option(SQL_OV_ODBC3), 0));
    }
};

// A session that keeps its statements for reuse and knows whether a transaction is open and
// whether the link was lost. A loss is final for the object: nothing here reconnects, and
// needsReplacing tells the owner when a new session may take its place.
class OdbcConnection final : public Connection
{
public:
    OdbcConnection(const ConnectionSettings &settings, const QString &password)
        : Connection(settings.driverName)
    {
        // A limit on logging in has effect only if it is set before connecting.
        m_session.check(SQLSetConnectAttrW(m_session, SQL_ATTR_LOGIN_TIMEOUT, option(loginSeconds), 0));
        m_session.check(SQLConnectW(m_session, wide(settings.server), SQL_NTS, wide(settings.userName),
                                    SQL_NTS, wide(password), SQL_NTS));
        std::array<SQLWCHAR, 256> engine{};
        m_session.check(SQLGetInfoW(m_session, SQL_DBMS_NAME, engine.data(), sizeof engine, nullptr));
        // The engine is asked for its name, because driverName is a mere setting that chooses
        // among the statements.
        m_isPostgres = QStringView(engine.data()) == u"PostgreSQL";
    }

    qint64 executeCounted(const QString &sql, const TParams &params) override
    {
        qint64 changed = 0;
        // The base raises on a count of -1 while the transaction is still open, which rolls the
        // change back. In a caller's transaction the rollback is the caller's.
        inTransaction([&] { changed = Connection::executeCounted(sql, params); });
        return changed;
    }

    // The whole table is locked, since a row that does not exist yet cannot be.
    void exclusively(const QString &table, const std::function<void()> &work) override
    {
        inTransaction([&] {
            // SQL Server has no LOCK TABLE, so a SELECT takes the lock by its hints, and HOLDLOCK
            // keeps it to the end of the transaction.
            if (sameText(driverName(), u"MSSQL"))
                runSelect("SELECT COUNT(*) FROM " + table + " WITH (TABLOCKX, HOLDLOCK)", {});
            else
                runCommand("LOCK TABLE " + table + " IN EXCLUSIVE MODE", {});
            work();
        });
    }

    bool needsReplacing() const override { return !m_transactionIsOpen && isLost(); }

private:
    RowSet runSelect(const QString &sql, const TParams &params) override
    {
        return run(sql, params, &Statement::select);
    }

    // ODBC does not tell of a transaction that a statement began, so the statements are watched.
    qint64 runCommand(const QString &sql, const TParams &params) override
    {
        const TransactionControl control = transactionControlOf(sql);
        if (control == TransactionControl::Ends)
            m_transactionIsOpen = false; // Even if it fails.
        const qint64 changed = run(sql, params, &Statement::execute);
        // Reached only on success, since a BEGIN that failed has opened nothing.
        if (control == TransactionControl::Begins)
            m_transactionIsOpen = true;
        return changed;
    }

    // A statement that fails is not kept: PostgreSQL's driver leaks when it prepares one a second time.
    template <typename Result>
    Result run(const QString &sql, const TParams &params, Result (Statement::*how)(const TParams &))
    {
        auto forget = qScopeGuard([&] { m_statements.remove(sql); });
        // Preparing happens inside the call too, so a link that breaks at that point is also
        // noticed.
        Result result = noticingLoss([&] { return (prepared(sql, params).*how)(params); });
        forget.dismiss();
        return result;
    }

    /// In the one that is open, or else in one of its own.
    void inTransaction(const std::function<void()> &work)
    {
        // Joins the open transaction without commit or rollback; an exception passes on to whoever
        // began it.
        if (m_transactionIsOpen)
            return work();

        // Makes nested calls join, such as executeCounted within exclusively. It falls back to
        // false only after the ending below has run.
        const QScopedValueRollback open(m_transactionIsOpen, true);
        noticingLoss([&] {
            m_session.check(setAutoCommit(SQL_AUTOCOMMIT_OFF));
            // Made only once autocommit is off, and run after success and failure alike. The
            // rollback has to come first, because switching autocommit on would commit whatever is
            // still open.
            const auto ending = qScopeGuard([this] {
                SQLEndTran(SQL_HANDLE_DBC, m_session,
                           SQL_ROLLBACK); // Nothing is left to undo after a commit.
                setAutoCommit(SQL_AUTOCOMMIT_ON);
            });
            work();
            m_session.check(SQLEndTran(SQL_HANDLE_DBC, m_session, SQL_COMMIT));
        });
    }

    template <typename Call>
    std::invoke_result_t<Call> noticingLoss(const Call &call)
    {
        try {
            return call();
        } catch (const EDatabaseError &error) {
            // The flag and the driver's attribute are tried first, and only if they show nothing
            // is a statement sent. Once true it stays true, as isLost begins from the flag.
            m_isLost = isLost() || probeFindsNoLink();
            // The text is kept and only the type changes. A statement inside inTransaction passes
            // here twice, and the second time the flag alone decides.
            if (m_isLost)
                throw EConnectionLost(messageOf(error));
            throw;
        }
    }

    /// As far as has been seen; the server is not asked.
    bool isLost() const
    {
        // Starts as alive, which is also the answer if the driver does not know the attribute.
        SQLULEN dead = SQL_CD_FALSE;
        SQLGetConnectAttrW(m_session, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
        return m_isLost || dead == SQL_CD_TRUE;
    }

    // When a statement with a time limit is the first to meet a dead session, PostgreSQL's driver tells of
    // the loss neither in the attribute nor in that failure's state. It does in the state of the next one.
    bool probeFindsNoLink() const
    {
        try {
            // Uses a Statement of its own and not run, which would come back to noticingLoss and
            // probe again without end.
            Statement(m_session, "SELECT 1").select({});
            return false;
        } catch (const ELinkFailure &) {
            // Has to stand before the handler of its base class, which would catch it otherwise.
            return true;
        } catch (const EDatabaseError &) {
            return false; // A refusal is an answer too, as from a failed transaction, or from Oracle.
        }
    }

    Statement &prepared(const QString &sql, const TParams &params)
    {
        // The key is the SQL as the caller gave it, even where casts are added, so that run can
        // remove it by the same text.
        if (!m_statements.contains(sql))
            m_statements.insert(sql,
                                new Statement(m_session, m_isPostgres ? ignoringPadding(sql, params) : sql));
        // The cache owns the statements and deletes the least recently used beyond 200, so the
        // reference is for use at once and not for keeping.
        return *m_statements.object(sql);
    }

    // PostgreSQL counts trailing blanks unless both sides are CHAR, which a VARCHAR column is not, and
    // neither is a marker inside UPPER. So where texts are compared, both are cast. What is stored is not.
    QString ignoringPadding(const QString &sql, const TParams &params) const
    {
        // Prepared only to ask the server for the types of its markers; the cached statement is
        // built from the text with casts.
        const Statement asWritten(m_session, sql);
        const std::vector<Identifier> markers = parameterNames(sql);
        std::vector<Comparison> comparisons = findComparisons(sql);
        std::reverse(comparisons.begin(), comparisons.end()); // So that no cast moves the next one's place.
        QString cast = sql;
        for (const auto &[place, columnEnd, markerEnd] : comparisons) {
            // For "NAME = :N" this gives "NAME::bpchar = :N::bpchar". The marker's end is served
            // first, as it lies further right and the column's end then still holds. Nulls and
            // numbers stay as written, and their markers are not asked about.
            if (params.valueFor(markers.at(place), place).kind() == Variant::Kind::Text
                && asWritten.takesVaryingText(place))
                cast.insert(markerEnd, u"::bpchar").insert(columnEnd, u"::bpchar");
        }
        return cast;
    }

    SQLRETURN setAutoCommit(SQLULEN mode)
    {
        return SQLSetConnectAttrW(m_session, SQL_ATTR_AUTOCOMMIT, option(mode), 0);
    }

    // The order matters, as members are destroyed in reverse: first the statements, then the
    // session, then the environment, each before what it was allocated from.
    Environment m_environment;
    Handle m_session{SQL_HANDLE_DBC, m_environment};
    QCache<QString, Statement> m_statements{200};
    bool m_isPostgres = false;
    bool m_transactionIsOpen = false;
    bool m_isLost = false;
};

} // namespace

std::unique_ptr<Connection> openOdbc(const ConnectionSettings &settings, const QString &password)
{
    try {
        return std::make_unique<OdbcConnection>(settings, password);
    } catch (Exception &error) {
        // The name of the source is put in front, and the rethrow keeps the type of the error.
        error.prepend("No se pudo conectar con el origen de datos " + settings.server + ": ");
        throw;
    }
}
