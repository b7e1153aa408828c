#pragma once

#include "URERRLQ2.h"

/// The module's report of a text error file. It differs from the suite's only in its header's arrangement.
class TRptErrLiqViat : public TFrmRptErr
{
public:
    explicit TRptErrLiqViat(QObject &owner);
};

extern QPointer<TRptErrLiqViat> RptErrLiqViat;
