/*
 * Chooses the kind of session from the settings, and resolves the driver conditionals of a
 * statement before the session's own runSelect or runCommand sees it.
 */
#include "data/Connection.h"

#include "data/OdbcConnection.h"
#include "data/SqlText.h"
#include "data/SqliteConnection.h"

RowSet Connection::select(const QString &sql, const TParams &params)
{
    return runSelect(resolveConditionals(sql, m_driverName), params);
}

qint64 Connection::execute(const QString &sql, const TParams &params)
{
    return runCommand(resolveConditionals(sql, m_driverName), params);
}

qint64 Connection::executeCounted(const QString &sql, const TParams &params)
{
    const qint64 changed = execute(sql, params);
    // The statement has already run here, so undoing it is left to a transaction around this call.
    if (changed < 0)
        throw EDatabaseError("La base de datos no informó cuántos registros cambió.");
    return changed;
}

std::unique_ptr<Connection> openConnection(const ConnectionSettings &settings)
{
    // With both set, the server wins over the file.
    if (!settings.server.isEmpty())
        return openOdbc(settings, qEnvironmentVariable("VEMLOR_PASSWORD"));
    if (!settings.database.isEmpty())
        return openSqlite(settings);
    throw EDatabaseError("No se ha configurado la conexión a la base de datos.");
}
