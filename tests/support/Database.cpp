/*
 * Gives tests a database of their own and the means to watch or replace what stands between it and
 * the code under test. TestDatabase fills a temporary file and queries it through a separate
 * SQLite session. WithServer points the global installation settings at that file, and
 * WatchedServer lets a test step in before a call. Where no real database is wanted, Recorder
 * hands out connections that write their statements to one shared list.
 */
#include "Database.h"

#include "runtime/Text.h"
#include "ui/Application.h"

#include <sqlite3.h>

#include <span>

TestDatabase::TestDatabase(const std::function<QString(QString)> &alter)
{
    sqlite3 *session = nullptr;
    sqlite3_open(QFile::encodeName(file()), &session);
    // From here the pointer owns the session and closes it, even if the schema below fails.
    m_session.reset(session, sqlite3_close);
    // Waits up to ten seconds for a lock held by the code under test, where SQLite would otherwise
    // fail at once.
    sqlite3_busy_timeout(session, 10'000);
    sql(alter(readFile(SOURCE_DIR "/db/schema.sql")));
}

QStringList TestDatabase::sql(const QString &statements)
{
    QStringList rows;
    // The lambda captures nothing, as SQLite takes a plain function pointer; the list travels
    // through the void pointer instead. Returning anything but 0 would stop the query.
    const auto addRow = [](void *list, int count, char **values, char **) {
        QStringList row;
        for (const char *value : std::span(values, count))
            row << (value ? withoutTrailingBlanks(value) : "~");
        static_cast<QStringList *>(list)->append(row.join(u'|'));
        return 0;
    };
    // Rows of several statements end up in one list. When one statement fails, those before it
    // have already taken effect.
    if (sqlite3_exec(m_session.get(), statements.toUtf8(), addRow, &rows, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_session.get()));
    return rows;
}

void TestDatabase::loadDemo()
{
    sql(readFile(SOURCE_DIR "/db/demo.sql"));
}

void TestDatabase::loadLargeDemo(int requests)
{
    loadDemo();
    // The script gets the count through a temporary table, which exists only in this session.
    sql(QString("CREATE TEMP TABLE wanted AS SELECT %1 AS requests").arg(requests));
    sql(readFile(SOURCE_DIR "/bench/company.sql"));
}

RowSet WatchedServer::getRecords(const QString &provider, const QString &statement, const TParams &params)
{
    // The hook runs first, so a change it makes is seen by this read, and an exception from it
    // prevents the call.
    beforeCall(provider);
    return NmZeftoServer::getRecords(provider, statement, params);
}

std::vector<Refusal> WatchedServer::applyUpdates(const QString &provider,
                                                 const std::vector<RowChange> &changes)
{
    beforeCall("apply " + provider);
    return NmZeftoServer::applyUpdates(provider, changes);
}

WithServer::WithServer()
{
    remote.ServerName = NmZeftoServer::name;
    installationDatabase() = db.settings();
    application().tag = 1;
}

WithServer::~WithServer()
{
    // The settings are global, and would otherwise still name a file whose folder is deleted with
    // this test.
    installationDatabase() = {};
}

namespace {

class RecordingConnection : public Connection
{
public:
    RecordingConnection(const QString &driverName, Recorder &recorder)
        : Connection(driverName), m_recorder(recorder)
    {}

    void exclusively(const QString &table, const std::function<void()> &work) override
    {
        // The two markers show which statements ran under the lock. If the work throws, no commit
        // is noted.
        m_recorder.calls.push_back({"(lock " + table + ")"});
        work();
        m_recorder.calls.push_back({"(commit)"});
    }

private:
    RowSet runSelect(const QString &sql, const TParams &params) override
    {
        QStringList values;
        for (const TParam &param : params)
            values << param.name.toString() + u'=' + param.value.toString();
        m_recorder.calls.push_back({sql, values.join(u' ')});
        return m_recorder.answer(sql);
    }

    qint64 runCommand(const QString &sql, const TParams &params) override
    {
        // A command also asks for an answer and drops it, so the recorder's answer must be set
        // even for a test that only writes. One changed row is always reported.
        runSelect(sql, params);
        return 1;
    }

    Recorder &m_recorder;
};

} // namespace

void Recorder::standIn(TADConnection &database, const QString &driverName)
{
    database.settings.driverName = driverName;
    // The connections write into this recorder, so it must outlive them.
    database.driver = [this](const ConnectionSettings &settings) {
        return std::make_unique<RecordingConnection>(settings.driverName, *this);
    };
}

QStringList Recorder::statements() const
{
    QStringList texts;
    for (const Call &call : calls)
        texts << call.sql;
    return texts;
}

RowSet oneValue(const char *column, const Variant &value)
{
    return {makeColumns({{column}}), {Row(1, value)}};
}
