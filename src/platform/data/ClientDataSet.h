#pragma once

#include "data/AppServer.h"
#include "data/StatementDataSet.h"

#include <QPointer>

/// A dataset that gets its rows from a provider of the application server, or lives in memory alone.
class TClientDataSet : public StatementDataSet
{
public:
    using StatementDataSet::StatementDataSet;

    QString providerName;
    QPointer<TCustomRemoteServer> remoteServer;

    /// Opens the dataset in memory, with its persistent fields and no rows.
    void createDataSet();

    /// Opens the dataset on the rows of an XML data packet.
    void loadXml(const QString &packet);

    /// Sends every pending change to the provider. If any is refused it stays pending, and the server's
    /// text is raised: a change that was not written never passes for one that was.
    void applyUpdates();

private:
    RowSet fetch() override;
    bool logsChanges() const override { return !providerName.isEmpty(); }
    AppServer &server() const;
};
