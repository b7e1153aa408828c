#pragma once

#include "data/Params.h"
#include "data/RowSet.h"

#include <functional>
#include <memory>

/// The server is out of reach, or has ended the session. It says nothing of the statement that met with it.
struct EConnectionLost : EDatabaseError
{
    using EDatabaseError::EDatabaseError;
};

/// The columns of a table on which a result depends, in the types that they must hold.
struct TableUse
{
    QString name;
    FieldDefs keys;   ///< By which rows are looked up.
    FieldDefs values; ///< The others that are compared, sorted, summed or copied.
};

/// An open session with a database. Statements name their parameters as ":NAME" and may hold
/// "{IF DRIVER}...{fi}". Each is committed by itself, and every failure raises EDatabaseError.
class Connection
{
public:
    explicit Connection(QString driverName) : m_driverName(std::move(driverName)) {}
    virtual ~Connection() = default;
    Q_DISABLE_COPY_MOVE(Connection)

    const QString &driverName() const { return m_driverName; }

    RowSet select(const QString &sql, const TParams &params = {});

    /// The number of rows changed, or -1 where the server does not count them.
    qint64 execute(const QString &sql, const TParams &params = {});

    /// For a caller that acts on the number: a change that the server does not count is undone, and raises.
    virtual qint64 executeCounted(const QString &sql, const TParams &params);

    /// Runs `work` as one transaction, during which no other session can do the same on `table`. If the
    /// caller has begun a transaction, `work` becomes part of that, and ending it is left to the caller.
    virtual void exclusively(const QString &table, const std::function<void()> &work) = 0;

    /// Sees to it that these columns read and compare as their types say, or raises an error that names what
    /// is in the way. A database server does so by itself. A session is always given the same tables.
    virtual void vouchFor(const std::vector<TableUse> & /*tables*/) {}

    /// The session is lost, and its caller is in no transaction that a new session would carry on halfway.
    virtual bool needsReplacing() const { return false; }

private:
    virtual RowSet runSelect(const QString &sql, const TParams &params) = 0;
    virtual qint64 runCommand(const QString &sql, const TParams &params) = 0;

    QString m_driverName;
};

/// Where the database is. The password is not among these: it is read from VEMLOR_PASSWORD at the moment
/// of connecting.
struct ConnectionSettings
{
    QString driverName = "MSSQL"; ///< "MSSQL" and "ORA" get statements of their own.
    QString server;               ///< An ODBC data source; or else
    QString database;             ///< an SQLite file.
    QString userName;

    QString name() const { return server.isEmpty() ? database : server; }
};

std::unique_ptr<Connection> openConnection(const ConnectionSettings &settings);
