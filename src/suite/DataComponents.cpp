/*
 * Fills datasets from their catalogue definitions, and lets a remote connection find its server
 * object by name. An AppServerRegistration enters a server in a shared table and removes the name
 * when destroyed; appServer() consults that table on each call.
 */
#include "DataComponents.h"

namespace {

// The pointers are not owned, so a server must outlive its registration.
QHash<QString, AppServer *> registeredServers;

} // namespace

SClientDataSet::SClientDataSet(QObject *owner, const QString &name, const DataSetDef &definition)
    : TClientDataSet(owner, name)
{
    providerName = definition.provider;
    defineDataSet(*this, definition);
}

SQuery::SQuery(QObject *owner, const QString &name, const DataSetDef &definition) : TADQuery(owner, name)
{
    defineDataSet(*this, definition);
}

void defineDataSet(StatementDataSet &dataSet, const DataSetDef &definition)
{
    dataSet.setSql(definition.sql);
    dataSet.params().declare(definition.params);
    dataSet.addFields(definition.fields);
}

ConnectionSettings &installationDatabase()
{
    // Made on the first call, then the same object for every caller.
    static ConnectionSettings settings;
    return settings;
}

AppServer &SDCOMConnection::appServer() const
{
    if (AppServer *server = registeredServers.value(ServerName))
        return *server;
    throw EDatabaseError("El servidor de aplicaciones " + ServerName + " no está disponible.");
}

AppServerRegistration::AppServerRegistration(QString serverName, AppServer &server)
    : m_serverName(std::move(serverName))
{
    registeredServers.insert(m_serverName, &server);
}

AppServerRegistration::~AppServerRegistration()
{
    registeredServers.remove(m_serverName);
}
