#pragma once

#include "data/Params.h"
#include "data/RowSet.h"

#include <functional>
#include <memory>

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

    /// Runs `work` as one transaction, during which no other session can do the same on `table`.
    virtual void exclusively(const QString &table, const std::function<void()> &work) = 0;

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
