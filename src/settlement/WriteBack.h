#pragma once

#include "LegPricing.h"

/// Raises if the request has been legalised since it was selected.
void requireUnsettled(TDtmNmZefto &data, const Request &request);

/// Stores the results in the request's NM_VICAP row, and commits them. When it raises, nothing was written.
/// The server refuses a row that is legalised by then, so of two runs only one gets through.
void writeBack(TDtmNmZefto &data, const Request &request, const LegSums &sums);
