#pragma once

#include "LegPricing.h"

/// Reads the request's NM_VICAP row. Raises if it has been legalised, or given another scale or range, since
/// it was selected. A row that is gone is left for `writeBack` to report.
void openStoredRow(TDtmNmZefto &data, const Request &request);

/// Stores the results in the row that `openStoredRow` read, and commits them. When it raises, nothing was
/// written. The server refuses a row that is legalised by then, so of two runs only one gets through.
void writeBack(TDtmNmZefto &data, const Request &request, const LegSums &sums);
