/*
 * Runs a query's statement on a session that is opened on demand. Commands, selects and buffered
 * rows all reach it through connection() and session(), so a missing connection raises and a lost
 * session is replaced in one place.
 */
#include "data/Query.h"

#include <QScopeGuard>

TADConnection::TADConnection(QObject *owner, const QString &name, ConnectionSettings initialSettings)
    : QObject(owner), settings(std::move(initialSettings))
{
    setObjectName(name);
}

Connection &TADConnection::session()
{
    if (!m_session || m_session->needsReplacing()) {
        m_session = driver(settings);
        // Until it is dismissed, an exception from afterConnect empties m_session, and the next
        // call connects again.
        auto dropOnFailure = qScopeGuard([this] { m_session.reset(); });
        if (afterConnect)
            afterConnect();
        dropOnFailure.dismiss();
    }
    return *m_session;
}

TADConnection &TADQuery::connection() const
{
    if (!m_connection)
        throw error("No hay conexión con la base de datos.");
    return *m_connection;
}

void TADQuery::execute(std::initializer_list<TParam> values)
{
    closeAndBind(values);
    connection().session().execute(commandText(), params());
}

void TADQuery::applyUpdates()
{
    // An empty buffer neither needs nor opens a connection.
    if (changes().empty())
        return;
    Connection &session = connection().session();
    applyEach([&](const RowChange &change) { return m_writer->write(session, {change}).empty(); });
}

RowSet TADQuery::fetch()
{
    return connection().session().select(commandText(), params());
}
