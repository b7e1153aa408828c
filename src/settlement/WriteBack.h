#pragma once

#include "LegPricing.h"

/// Stores the results in the request's NM_VICAP row, and commits them. When it raises, nothing was written.
void writeBack(TDtmNmZefto &data, const Request &request, const LegSums &sums);
