#pragma once

#include "data/DataSet.h"

#include <optional>

/// A travel-allowance request, as the request list shows it.
struct Request
{
    /// The current row of a dataset over NM_VICAP, in the application's company.
    static Request current(const TDataSet &rows);

    // The key. Without the sequence it is the contract's.
    qint16 company = 0;
    double employee = 0;
    QString contract;
    qint32 sequence = 0;

    qint16 scale = 0;
    std::optional<qint16> landRange;      ///< COD_RANG. It prices nothing.
    std::optional<qint16> kilometreRange; ///< COD_RANK. It prices route legs as well as kilometre legs.

    /// Heads a message, so that the clerk can find the request.
    QString prefix() const;

    bool operator==(const Request &) const = default;
};
