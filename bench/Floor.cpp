// The least that a settlement can cost: its own statements and commits, sent straight to SQLite.
//
//     vemlor-floor DATE FIRST.db SECOND.db
//
// It settles the first database through the real module and notes every statement. It then replays them on
// the second, an untouched copy, and prints the seconds that the replay took. Each statement is prepared
// once, beforehand, and rows are stepped through without reading their columns. What the connection
// adds to check the stored values is not replayed, and so counts against the host.

#include "Host.h"
#include "data/SqlText.h"
#include "data/SqliteTimestamp.h"

#include <QApplication>
#include <QElapsedTimer>

#include <sqlite3.h>

#include <iostream>

namespace {

using Value = std::variant<std::monostate, qint64, double, QByteArray>;

// Each distinct SQL text is kept once and every call points to it by index, so the replay can
// prepare a text once and run it many times.
struct Trace
{
    struct Call
    {
        // Position in `statements`, and equally in the replay's list of prepared statements, which
        // is filled in the same order.
        qsizetype statement;
        // In the order of the statement's markers: the value at position 0 is bound to marker 1.
        std::vector<Value> values;
    };

    QStringList statements;
    std::vector<Call> calls;
};

// Reduces a parameter to what `bind` can hand to SQLite. Kinds without a case of their own go
// through `toInt64`.
Value plainValue(const Variant &value)
{
    // Asked before the kind, since an empty variant has to become the `monostate` that `bind`
    // turns into NULL.
    if (!value.hasValue())
        return {};
    switch (value.kind()) {
    case Variant::Kind::Float:
        return value.toDouble();
    case Variant::Kind::Date:
        return sqliteTimestamp(value.toDateTime());
    case Variant::Kind::Text:
        return value.toBytes();
    default:
        return value.toInt64();
    }
}

// Notes each select and command, then passes it to the real connection, which does the work.
class TracingConnection : public Connection
{
public:
    explicit TracingConnection(const ConnectionSettings &settings)
        : Connection(settings.driverName), m_real(openConnection(settings))
    {}

    Trace trace;

    void exclusively(const QString &table, const std::function<void()> &work) override
    {
        // Only `runSelect` and `runCommand` note anything, so whatever the real connection sends
        // by itself around the work stays out of the trace.
        m_real->exclusively(table, work);
    }

    void vouchFor(const std::vector<TableUse> &tables) override { m_real->vouchFor(tables); }

private:
    RowSet runSelect(const QString &sql, const TParams &params) override
    {
        note(sql, params);
        return m_real->select(sql, params);
    }

    qint64 runCommand(const QString &sql, const TParams &params) override
    {
        note(sql, params);
        return m_real->execute(sql, params);
    }

    void note(const QString &sql, const TParams &params)
    {
        if (!trace.statements.contains(sql))
            trace.statements << sql;
        // The reference holds through the loop below because nothing else is appended to `calls`
        // meanwhile.
        Trace::Call &call = trace.calls.emplace_back(Trace::Call{trace.statements.indexOf(sql)});
        for (const Identifier &name : parameterNames(sql))
            call.values.push_back(plainValue(params.valueFor(name, std::ssize(call.values))));
    }

    std::unique_ptr<Connection> m_real;
};

// Markers count from 1. SQLITE_STATIC makes SQLite use the text without copying it, so the trace
// must outlive the stepping.
void bind(sqlite3_stmt *statement, int index, const Value &value)
{
    if (const auto *integer = std::get_if<qint64>(&value))
        sqlite3_bind_int64(statement, index, *integer);
    else if (const auto *real = std::get_if<double>(&value))
        sqlite3_bind_double(statement, index, *real);
    else if (const auto *text = std::get_if<QByteArray>(&value))
        sqlite3_bind_text(statement, index, text->constData(), text->size(), SQLITE_STATIC);
    else
        sqlite3_bind_null(statement, index);
}

double replaySeconds(const Trace &trace, const char *file)
{
    sqlite3 *opened = nullptr;
    // Without the create flag a missing file is an error, not a new empty database. The replay
    // does write to the file, so another run needs a fresh copy.
    sqlite3_open_v2(file, &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Declared before the prepared statements and so destroyed after them: `sqlite3_close` refuses
    // while a statement is not finalized.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(opened, sqlite3_close);
    const auto require = [opened](bool done) {
        if (!done)
            throw Exception(sqlite3_errmsg(opened));
    };
    require(sqlite3_exec(opened, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL", nullptr, nullptr,
                         nullptr)
            == SQLITE_OK);

    std::vector<std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>> prepared;
    for (const QString &sql : trace.statements) {
        sqlite3_stmt *statement = nullptr;
        // The temporary UTF-8 text may end with this call, as SQLite keeps its own copy of the
        // SQL.
        require(sqlite3_prepare_v2(opened, withPositionalMarkers(sql).toUtf8(), -1, &statement, nullptr)
                == SQLITE_OK);
        prepared.emplace_back(statement, sqlite3_finalize);
    }

    // Started only now, so that opening and preparing are not counted.
    QElapsedTimer timer;
    timer.start();
    for (const Trace::Call &call : trace.calls) {
        sqlite3_stmt *statement = prepared[call.statement].get();
        // Bindings survive a reset, so nulls must be bound too, or the value of an earlier call
        // would remain.
        for (int index = 1; const Value &value : call.values)
            bind(statement, index++, value);
        while (sqlite3_step(statement) == SQLITE_ROW) {
        }
        // The loop above ends on an error as well as on the last row; the reset returns that
        // error, and readies the statement for its next call.
        require(sqlite3_reset(statement) == SQLITE_OK);
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char *argv[])
{
    try {
        if (argc != 4)
            throw Exception("Usage: vemlor-floor DATE FIRST.db SECOND.db");
        const Options options =
            parseOptions({argv[0], "--settle", argv[1], "--database", argv[2], "--accumulate"});
        // Both variables must be set before the application object exists, which picks its
        // platform when constructed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_LOGGING_RULES", "*.warning=false");
        const QApplication qt(argc, argv);

        TracingConnection connection(options.database);
        // The trace is complete only once this returns, and a failed settlement is not replayed.
        if (hostModule(options, connection) != Succeeded)
            throw Exception("The settlement did not succeed.");
        std::cout << replaySeconds(connection.trace, argv[3]) << std::endl;
        return 0;
    } catch (const std::exception &error) {
        std::cerr << error.what() << std::endl;
        return 1;
    }
}
