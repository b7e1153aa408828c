#include "WriteBack.h"

#include "DNmZefto.h"

namespace {

/// The days at the daily value plus the land part, rounded up to a whole amount with no tolerance.
double totalAllowance(double days, double dailyValue, double landPart)
{
    // Widen before multiplying: stored totals were rounded up from the 80-bit product.
    return fitFloat<double>(std::ceil(Extended{days} * dailyValue + landPart));
}

/// The total is paid in advance, and is owed back until it is legalised.
void setTotal(TDataSet &row, double total)
{
    row["TOT_VIAT"].set(total);
    row["VAL_ANTI"].set(total);
    row["SAL_LEGA"].set(0 - total); // Unlike -total, never a negative zero.
}

bool hasRouteLeg(TDtmNmZefto &data, const Request &request)
{
    data.QryNmDvica2.reopen({{"P_COD_EMPR", request.company},
                             {"P_COD_EMPL", request.employee},
                             {"P_NRO_CONT", request.contract},
                             {"P_SEC_CONC", request.sequence}});
    return !data.QryNmDvica2.isEmpty();
}

/// A trip by land route is paid the fixed value of the band that holds the basic salary alone. The band's
/// percentage plays no part, and a missing scale, contract or band reads as 0.
double landRouteDailyValue(TDtmNmZefto &data, const Request &request)
{
    data.QryNmViesc2.reopen({{"P_COD_EMPR", request.company}, {"P_COD_ESCA", request.scale}});
    data.QryNmContr3.reopen({{"P_COD_EMPR", request.company},
                             {"P_COD_EMPL", request.employee},
                             {"P_NRO_CONT", request.contract}});
    data.QryNmDeran.reopen({{"P_COD_EMPR", request.company},
                            {"P_COD_RANG", narrow<qint16>(data.QryNmViesc2["COD_RANG"].asInteger())},
                            {"P_SUE_BASI", data.QryNmContr3["SUE_BASI"].asFloat()}});
    return data.QryNmDeran["VAL_RANG"].asFloat();
}

/// Only a range of type "R" leaves the request still to be legalised. Of two ranges the kilometre range
/// decides, even where it is not on file.
bool countsAsLegalised(TDtmNmZefto &data, const Request &request)
{
    QString rangeType;
    for (const std::optional<qint16> &range : {request.landRange, request.kilometreRange}) {
        if (range) {
            data.QryNmRanck.reopen({{"P_COD_EMPR", request.company}, {"P_COD_RANG", *range}});
            rangeType = data.QryNmRanck["TIP_RANG"].asString();
        }
    }
    return rangeType != u"R";
}

/// Pesos for one unit of the foreign currency: the company's newest rate. A missing one reads as 0.
double conversionFactor(TDtmNmZefto &data, const Request &request)
{
    data.QryPBpHiinc.reopen({{"P_COD_EMPR", request.company}});
    const double factor = data.QryPBpHiinc["VAL_INCR"].asFloat();
    if (factor == 0)
        throw Exception("El viático es en moneda extranjera y la empresa no tiene un factor de conversión.");
    return factor;
}

} // namespace

void openStoredRow(TDtmNmZefto &data, const Request &request)
{
    SClientDataSet &row = data.QryNmVicapUpt;
    row.reopen({{"COD_EMPR", request.company},
                {"COD_EMPL", request.employee},
                {"NRO_CONT", request.contract},
                {"SEC_CONC", request.sequence}});
    if (row["IND_LEGA"].asString() == u"S")
        throw Exception("El viático ya fue liquidado.");
    // The list may be hours old, and its scale must not be paid in the currency of a newer one.
    if (!row.isEmpty() && Request::current(row) != request)
        throw Exception("El viático cambió después de la consulta.");
}

void writeBack(TDtmNmZefto &data, const Request &request, const LegSums &sums)
{
    SClientDataSet &row = data.QryNmVicapUpt;
    if (row.isEmpty())
        throw Exception("El viático ya no existe.");

    // Kilometre legs reach the total only beside a route leg.
    const bool byLandRoute = hasRouteLeg(data, request);
    const double dailyValue = byLandRoute ? landRouteDailyValue(data, request) : sums.scale;
    const double total = totalAllowance(row["NUM_DIAS"].asFloat(), dailyValue, byLandRoute ? sums.land : 0);

    row.edit();
    row["IND_LEGA"].set(countsAsLegalised(data, request) ? "S" : "N");
    row["VIA_DIAR"].set(dailyValue);
    row["VAL_VITR"].set(sums.land);
    row["VAL_VIAE"].set(sums.scale);
    row["NOV_GENE"].set(data.window().accumulates() ? "S" : "N");
    if (row["TIP_ESCA"].asString() == u"E") {
        // The daily value and the two parts stay in the foreign currency; the pesos are not rounded again.
        row["VIA_DOLA"].set(total);
        row["TOT_DOLA"].set(total);
        setTotal(row, total * conversionFactor(data, request));
    } else {
        setTotal(row, total);
    }
    row.post();
    row.applyUpdates();
}
