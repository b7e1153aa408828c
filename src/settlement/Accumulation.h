#pragma once

#include "Request.h"

class TDtmNmZefto;

/// Posts the request's stored total to payroll as one NM_ACUMU row, and commits it. It does not look for an
/// earlier row of the same request.
void accumulate(TDtmNmZefto &data, const Request &request);
