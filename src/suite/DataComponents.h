#pragma once

#include "data/ClientDataSet.h"
#include "data/Query.h"

/// What a dataset catalogue says of a dataset. The statement is empty where the provider holds it.
struct DataSetDef
{
    QString provider;
    QStringList sql;
    FieldDefs params;
    FieldDefs fields;
};

class SClientDataSet : public TClientDataSet
{
public:
    SClientDataSet(QObject *owner, const QString &name, const DataSetDef &definition = {});
};

class SQuery : public TADQuery
{
public:
    SQuery(QObject *owner, const QString &name, const DataSetDef &definition = {});
};

/// Gives a closed dataset its statement, its parameters and its persistent fields.
void defineDataSet(StatementDataSet &dataSet, const DataSetDef &definition);

/// A dataset provider, which a process makes at run time over a direct query.
struct SProvider
{
    QPointer<SQuery> dataSet;
};

/// The installation's database, as the host was told at its start.
ConnectionSettings &installationDatabase();

/// A direct connection, at first to the installation's database.
class SDatabase : public TADConnection
{
public:
    SDatabase(QObject *owner, const QString &name) : TADConnection(owner, name, installationDatabase()) {}
};

/// The connection to a module's object on the application server.
class SDCOMConnection : public TCustomRemoteServer
{
public:
    using TCustomRemoteServer::TCustomRemoteServer;

    QString ServerGUID;
    QString ServerName;

    AppServer &appServer() const override;
};

/// Makes a server object reachable under its name, for as long as this lives.
class AppServerRegistration
{
public:
    AppServerRegistration(QString serverName, AppServer &server);
    ~AppServerRegistration();
    Q_DISABLE_COPY_MOVE(AppServerRegistration)

private:
    QString m_serverName;
};
