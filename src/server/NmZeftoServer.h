#pragma once

#include "data/AppServer.h"
#include "data/TableWriter.h"

#include <QHash>

#include <optional>

/// The providers and methods of the travel-allowance module, over one database connection.
class NmZeftoServer : public AppServer
{
public:
    static constexpr auto name = "VNmZefto.VNmZeftoDmr";

    explicit NmZeftoServer(Connection &connection);

    RowSet getRecords(const QString &provider, const QString &statement, const TParams &params) override;
    std::vector<Refusal> applyUpdates(const QString &provider,
                                      const std::vector<RowChange> &changes) override;
    int invoke(const QString &method, Variant &request, Variant &data, QString &errorText) override;

private:
    struct Provider
    {
        QString statement;                 ///< Empty where the client sends it.
        std::optional<TableWriter> writer; ///< None where the provider only reads.
    };

    void vouchForTablesBefore(const QString &provider);
    Provider &providerNamed(const QString &provider);

    Connection &m_connection;
    QHash<QString, Provider> m_providers;
    bool m_selectionAwaitsRun = false;
};
