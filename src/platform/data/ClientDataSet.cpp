/*
 * Brings rows in from a provider, a packet or nowhere, and sends the logged changes back in one
 * call.
 */
#include "data/ClientDataSet.h"

#include "data/DataPacket.h"

void TClientDataSet::createDataSet()
{
    openOn({makeColumns(fieldDefs())});
}

void TClientDataSet::loadXml(const QString &packet)
{
    close();
    openOn(readDataPacket(packet));
}

void TClientDataSet::applyUpdates()
{
    if (changes().empty())
        return;
    const std::vector<Refusal> refusals = server().applyUpdates(providerName, changes());
    // Must precede the throw, so that a repeated call sends only the refused changes and not the
    // accepted ones again.
    keepRefused(refusals);
    if (!refusals.empty())
        throw EDatabaseError(refusals.front().text);
}

RowSet TClientDataSet::fetch()
{
    return server().getRecords(providerName, commandText(), params());
}

AppServer &TClientDataSet::server() const
{
    if (!remoteServer)
        throw error("No hay conexión con el servidor de aplicaciones.");
    return remoteServer->appServer();
}
