#pragma once

#include "DataComponents.h"
#include "NmZeftoServer.h"
#include "Support.h"

#include <QTemporaryDir>

struct sqlite3;

/// An SQLite file with the project's tables, and a session of the test's own that bypasses the code under
/// test.
class TestDatabase
{
public:
    /// `alter` is given the schema's text, for a file that someone made in their own way.
    explicit TestDatabase(const std::function<QString(QString)> &alter = std::identity());

    QString file() const { return beside("test.db"); }
    QString beside(const QString &name) const { return m_folder.filePath(name); }
    ConnectionSettings settings() const { return {.driverName = "SQLITE", .database = file()}; }

    /// Runs statements, and gives each row as its values parted by "|". Null is "~", and padding is dropped.
    QStringList sql(const QString &statements);
    QString value(const QString &statement) { return sql(statement).join(u'\n'); }

    void loadDemo();
    /// The demo, with so many requests in company 1.
    void loadLargeDemo(int requests);

private:
    QTemporaryDir m_folder;
    std::shared_ptr<sqlite3> m_session;
};

/// The real server, with a hook before each call.
class WatchedServer : public NmZeftoServer
{
public:
    using NmZeftoServer::NmZeftoServer;

    /// Hears the provider's name, with "apply " before it for a change. It may raise, as a lost server would.
    std::function<void(const QString &call)> beforeCall = [](const QString &) {};

    RowSet getRecords(const QString &provider, const QString &statement, const TParams &params) override;
    std::vector<Refusal> applyUpdates(const QString &provider,
                                      const std::vector<RowChange> &changes) override;
};

/// A test that has the application server running on a database of its own.
struct WithServer : Test
{
    WithServer();
    ~WithServer() override;

    TestDatabase db;
    std::unique_ptr<Connection> connection = openConnection(db.settings());
    WatchedServer server{*connection};
    AppServerRegistration registration{NmZeftoServer::name, server};
    SDCOMConnection remote;
    Clerk clerk;
};

/// Plays SQL Server or Oracle, which cannot be had here: notes each statement with its parameters.
struct Recorder
{
    struct Call
    {
        QString sql;
        QString params; ///< "NAME=value", parted by blanks.
    };

    std::vector<Call> calls;
    std::function<RowSet(const QString &sql)> answer;

    void standIn(TADConnection &database, const QString &driverName);
    QStringList statements() const;
};

RowSet oneValue(const char *column, const Variant &value);
