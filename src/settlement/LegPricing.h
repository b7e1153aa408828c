#pragma once

#include "Request.h"

class TDtmNmZefto;

/// What a request's legs add up to.
struct LegSums
{
    /// The "A" and "M" legs. This is also the daily allowance, unless the request has a route leg.
    double scale = 0;
    /// The "T" and "K" legs.
    double land = 0;
};

/// The salary on which the scale's band is chosen.
double settlementBase(TDtmNmZefto &data, const Request &request);

/// Nothing if the request has no legs, or has one that cannot be priced. Every leg is tried all the same, so
/// that the clerk hears of all of a request's problems in one run.
std::optional<LegSums> priceLegs(TDtmNmZefto &data, const Request &request, double base,
                                 const std::function<void(const QString &problem)> &report);
