/*
 * Rearranges six header items of the suite's error report and leaves the rest as the base class
 * made it.
 */
#include "RNmLerro.h"

QPointer<TRptErrLiqViat> RptErrLiqViat;

// Frames are x, y, width and height: QRLNit starts at 135.7 and is 7.7 wide, so QRDBNit follows at
// 143.4.
TRptErrLiqViat::TRptErrLiqViat(QObject &owner) : TFrmRptErr(owner, "RptErrLiqViat")
{
    // clang-format off
    const std::pair<const char *, QRectF> frames[] = {
        {"DBImage2",    {  0.5,  0.3,  20.9, 24.3}},
        {"QRDBEmpresa", { 22.5,  4.0, 112.0,  5.3}},
        {"QRSysData3",  { 22.5,  9.3, 112.0,  4.5}},
        {"QRLDesc",     { 22.5, 13.8, 112.0,  4.5}},
        {"QRLNit",      {135.7,  4.8,   7.7,  4.5}},
        {"QRDBNit",     {143.4,  4.8,  25.0,  4.5}},
    };
    // clang-format on
    for (const auto &[name, frame] : frames)
        QCKReporte.layout.item(name).frame = frame;
}
