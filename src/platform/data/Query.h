#pragma once

#include "data/StatementDataSet.h"
#include "data/TableWriter.h"

#include <QPointer>

#include <optional>

/// The component through which direct queries reach a database. It connects when it is first used, and
/// again at the first use after one that raised EConnectionLost.
class TADConnection : public QObject
{
public:
    TADConnection(QObject *owner, const QString &name, ConnectionSettings initialSettings);

    ConnectionSettings settings;
    std::function<std::unique_ptr<Connection>(const ConnectionSettings &)> driver = openConnection;
    /// If this raises, the connection is dropped: a session without its settings must not be used.
    std::function<void()> afterConnect;

    const QString &driverName() const { return settings.driverName; }
    /// Good until the next call, which may replace it.
    Connection &session();

private:
    std::unique_ptr<Connection> m_session;
};

/// A statement that runs straight on a database connection.
class TADQuery : public StatementDataSet
{
public:
    using StatementDataSet::StatementDataSet;

    void setConnection(TADConnection *connection) { m_connection = connection; }
    bool hasConnection() const { return !m_connection.isNull(); }
    /// Raises when the query has none.
    TADConnection &connection() const;

    /// Closes the query, sets the parameters by name, and runs a statement that gives no rows.
    void execute(std::initializer_list<TParam> values);

    /// Makes the query a buffer: posted rows wait in it until `applyUpdates` hands them to the writer.
    void cacheUpdatesFor(TableWriter writer) { m_writer = std::move(writer); }

    /// The rows that the database accepts leave the buffer. The refused ones stay pending, and raise nothing.
    /// A lost connection raises, and leaves pending the rows that were not yet accepted.
    void applyUpdates();

private:
    RowSet fetch() override;
    bool logsChanges() const override { return m_writer.has_value(); }

    QPointer<TADConnection> m_connection;
    std::optional<TableWriter> m_writer;
};
