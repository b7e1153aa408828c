#pragma once

#include "data/Params.h"
#include "data/RowChange.h"

#include <QObject>

/// A module's object on the application server, as a client sees it. A call that fails raises the
/// server's text.
class AppServer
{
public:
    AppServer() = default;
    virtual ~AppServer() = default;
    Q_DISABLE_COPY_MOVE(AppServer)

    /// The statement is empty where the provider holds its own.
    virtual RowSet getRecords(const QString &provider, const QString &statement, const TParams &params) = 0;

    /// Tries every change, and answers with those that were refused.
    virtual std::vector<Refusal> applyUpdates(const QString &provider,
                                              const std::vector<RowChange> &changes) = 0;

    /// Calls a method by name. What the result means is the method's own affair.
    virtual int invoke(const QString &method, Variant &request, Variant &data, QString &errorText) = 0;
};

/// The component through which datasets reach an application server.
class TCustomRemoteServer : public QObject
{
public:
    using QObject::QObject;

    /// Raises when the server cannot be reached.
    virtual AppServer &appServer() const = 0;
};
