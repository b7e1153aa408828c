/*
 * Works out the salary base of a request and prices its legs. `priceLegs` walks the legs in
 * `QryNmDvica` and hands each to `priceLeg`, which picks the scale, route or kilometre tables by
 * `TIP_TRAN`. A leg comes back as an amount, which goes into one of two sums, or as a message for
 * the clerk, which goes to `report`. The price lookups share `QryTemporal`, so each must be closed
 * before the next one opens, while `QryNmDvica` stays open for the whole loop.
 */
#include "LegPricing.h"

#include "DNmZefto.h"
#include "Lookup.h"
#include "runtime/NumberFormat.h"

#include <variant>

namespace {

/// The payroll concept whose novelties count as salary for travel allowances.
constexpr qint16 salaryConcept = 1004;

/// A leg's value, or why it has none.
using Price = std::variant<double, QString>;

// The three codes identify a municipality only together, so the route query and `BuscarCiudad`
// match on all of them.
struct Place
{
    qint32 country;
    qint32 department;
    qint32 municipality;
};

/// A band of a scale's range.
struct SalaryBand
{
    double value;
    double percentage;
};

/// A band pays a fixed value or else a percentage of the base; one with neither is a mistake in the tables.
std::optional<double> bandValue(SalaryBand band, double base)
{
    // The fixed value wins where both are set: 50,000 with 10 percent pays 50,000 on any base,
    // while 0 with 10 percent pays 200,000 on a base of 2,000,000.
    if (band.value > 0)
        return band.value;
    if (band.percentage > 0)
        return band.percentage * base / 100;
    return std::nullopt;
}

// The range is copied out before `scale` closes the dataset, which leaves `QryTemporal` free for
// the caller's band query.
std::optional<qint32> rangeOfScale(TDtmNmZefto &data, const Request &request)
{
    static const QStringList sql{"SELECT COD_RANG FROM NM_VIESC", "WHERE COD_EMPR=:COD_EMPR",
                                 "AND COD_ESCA=:COD_ESCA"};
    const Lookup scale(data.QryTemporal, sql, {{"COD_EMPR", request.company}, {"COD_ESCA", request.scale}});
    return scale.found() ? std::optional(scale["COD_RANG"].asInteger()) : std::nullopt;
}

/// An "A" or "M" leg is worth the band that holds the base, both ends included, wherever the leg goes.
Price priceByScale(TDtmNmZefto &data, const Request &request, double base)
{
    const std::optional<qint32> range = rangeOfScale(data, request);
    if (!range)
        return QString("La Escala %1 no existe.").arg(request.scale);

    static const QStringList sql{"SELECT VAL_RANG,POR_RANG FROM NM_DERAN", "WHERE COD_EMPR=:COD_EMPR",
                                 "AND COD_RANG=:COD_RANG", "AND VAL_INIC<=:VAL_INIC",
                                 "AND VAL_FINA>=:VAL_FINA"};
    const Lookup band(
        data.QryTemporal, sql,
        {{"COD_EMPR", request.company}, {"COD_RANG", *range}, {"VAL_INIC", base}, {"VAL_FINA", base}});
    // A missing band reads as two zeros, so this one test catches both a missing band and an empty
    // one. `found()` tells them apart below, for the message.
    if (const auto value = bandValue({band["VAL_RANG"].asFloat(), band["POR_RANG"].asFloat()}, base))
        return *value;

    const QString theRange = QString("El Rango %1 asociado a la Escala %2").arg(*range).arg(request.scale);
    if (!band.found())
        return theRange + " no existe o no tiene un valor definido para la base "
               + formatFloat("#,##0", base);
    return theRange + " tiene el Valor y el Porcentaje definido en cero.";
}

// The join also needs the range's own row in NM_RANCK; a route whose range has no such row counts
// as not found.
std::optional<double> routeValue(TDtmNmZefto &data, const Request &request, Place from, Place to)
{
    static const QStringList sql{"SELECT NM_RANCK.VAL_IRAN,NM_DRACK.VAL_TRAY FROM NM_RANCK,NM_DRACK",
                                 "WHERE NM_RANCK.COD_EMPR=NM_DRACK.COD_EMPR",
                                 "AND NM_RANCK.COD_RANG=NM_DRACK.COD_RANG",
                                 "AND NM_DRACK.COD_EMPR=:COD_EMPR",
                                 "AND NM_DRACK.COD_RANG=:COD_RANG",
                                 "AND NM_DRACK.COD_PAII=:COD_PAII",
                                 "AND NM_DRACK.COD_DPTI=:COD_DPTI",
                                 "AND NM_DRACK.COD_MPII=:COD_MPII",
                                 "AND NM_DRACK.COD_PAIF=:COD_PAIF",
                                 "AND NM_DRACK.COD_DPTF=:COD_DPTF",
                                 "AND NM_DRACK.COD_MPIF=:COD_MPIF"};
    const Lookup route(data.QryTemporal, sql,
                       {{"COD_EMPR", request.company},
                        {"COD_RANG", request.kilometreRange.value_or(0)},
                        {"COD_PAII", from.country},
                        {"COD_DPTI", from.department},
                        {"COD_MPII", from.municipality},
                        {"COD_PAIF", to.country},
                        {"COD_DPTF", to.department},
                        {"COD_MPIF", to.municipality}});
    // The row decides, not the amount, so a stored 0 comes back as a price and an absent route as
    // nothing.
    return route.found() ? std::optional(route["VAL_TRAY"].asFloat()) : std::nullopt;
}

/// A "T" leg is worth its route, which must be on file in the direction travelled. Zero is a price.
Price priceByRoute(TDtmNmZefto &data, const Request &request, const TDataSet &leg)
{
    const Place from{leg["COD_PAIO"].asInteger(), leg["COD_DEPO"].asInteger(), leg["COD_MPIO"].asInteger()};
    const Place to{leg["COD_PAID"].asInteger(), leg["COD_DEPD"].asInteger(), leg["COD_MPID"].asInteger()};
    if (const auto value = routeValue(data, request, from, to))
        return *value;

    // The names are fetched only for the message. `BuscarCiudad` reuses `QryTemporal`, which is
    // possible here because the lookup in `routeValue` has already closed.
    const QString origin = data.BuscarCiudad(from.country, from.department, from.municipality);
    const QString destination = data.BuscarCiudad(to.country, to.department, to.municipality);
    // One `arg` call with all the texts replaces the markers in a single pass, so a percent sign
    // in a city name is not taken for a marker.
    return QString(
               "El Rango Terrestre(Ruta) %1 no existe o no tiene un valor definido entre la Ciudad %2 y la Ciudad %3")
        .arg(QString::number(request.kilometreRange.value_or(0)), origin, destination);
}

/// A "K" leg is worth the band that holds its whole kilometres, both ends included. Zero is a price.
Price priceByKilometres(TDtmNmZefto &data, const Request &request, const TDataSet &leg)
{
    // Both comparisons take the single `KIL_METR` value. With bands of 1 to 50 and 51 to 100, a
    // leg of 50 falls in the first and one of 51 in the second.
    static const QStringList sql{"SELECT NM_RANCK.VAL_IRAN,NM_DRAXK.VAL_RANG FROM NM_RANCK,NM_DRAXK",
                                 "WHERE NM_RANCK.COD_EMPR=NM_DRAXK.COD_EMPR",
                                 "AND NM_RANCK.COD_RANG=NM_DRAXK.COD_RANG",
                                 "AND NM_DRAXK.COD_EMPR=:COD_EMPR",
                                 "AND NM_DRAXK.COD_RANG=:COD_RANG",
                                 "AND NM_DRAXK.VAL_INIC<=:KIL_METR",
                                 "AND NM_DRAXK.VAL_FINA>=:KIL_METR"};
    // A request without a kilometre range is looked up under 0, and the message then shows 0 as
    // its range.
    const qint16 range = request.kilometreRange.value_or(0);
    const Lookup band(
        data.QryTemporal, sql,
        {{"COD_EMPR", request.company}, {"COD_RANG", range}, {"KIL_METR", leg["KIL_METR"].asInteger()}});
    if (band.found())
        return band["VAL_RANG"].asFloat();
    return QString(
               "El Rango Terrestre(Kilometraje) %1 no existe o no tiene un valor definido para el Kilometraje %2")
        .arg(QString::number(range), leg["KIL_METR"].asString());
}

// Both the pricing and the choice of sum ask this function, so a leg priced by scale cannot end up
// in the land sum.
bool isScaleLeg(const TDataSet &leg)
{
    const QString type = leg["TIP_TRAN"].asString();
    return type == u"A" || type == u"M";
}

// The base matters to scale legs alone. An unknown or empty type gives a message instead of an
// exception, so the legs after it are still tried.
Price priceLeg(TDtmNmZefto &data, const Request &request, const TDataSet &leg, double base)
{
    if (isScaleLeg(leg))
        return priceByScale(data, request, base);
    const QString type = leg["TIP_TRAN"].asString();
    if (type == u"T")
        return priceByRoute(data, request, leg);
    if (type == u"K")
        return priceByKilometres(data, request, leg);
    return "El Tipo de Transporte " + type + " no es válido.";
}

} // namespace

// The basic salary, the novelties that count as salary, and the pay for standing in for a superior where that
// has not ended before the settlement date. A missing contract or an empty sum reads as 0.
double settlementBase(TDtmNmZefto &data, const Request &request)
{
    const TParam company{"COD_EMPR", request.company};
    const TParam employee{"COD_EMPL", request.employee};
    const TParam contract{"NRO_CONT", request.contract};

    // Each temporary `Lookup` lives until the end of its statement, so the amount is read before
    // the dataset closes. A salary of 1,000,000 with 200,000 of novelties and 300,000 for standing
    // in gives a base of 1,500,000.
    const double salary = Lookup(data.QryNmContr, {company, employee, contract})["SUE_BASI"].asFloat();
    const double novelties =
        Lookup(data.QryNmNoved, {company, employee, contract, {"COD_CONC", salaryConcept}})["VAL_CUOT"]
            .asFloat();
    const double standingIn =
        Lookup(data.QryNmPdjef, {company, employee, contract, {"FEC_TERM", data.gDtFecLiqu}})["SUE_VJEF"]
            .asFloat();
    return salary + novelties + standingIn;
}

std::optional<LegSums> priceLegs(TDtmNmZefto &data, const Request &request, double base,
                                 const std::function<void(const QString &)> &report)
{
    SClientDataSet &leg = data.QryNmDvica;
    const Lookup legs(leg, {{"COD_EMPR", request.company},
                            {"COD_EMPL", request.employee},
                            {"NRO_CONT", request.contract},
                            {"SEC_CONC", request.sequence}});
    // Without this test a request with no legs would pass the loop untouched and be settled at
    // zero.
    if (!legs.found()) {
        report("El viático no tiene Orígenes y Destinos definidos.");
        return std::nullopt;
    }

    // Amounts add up per leg: two "A" legs at 80,000 and a "K" leg at 30,000 give 160,000 for
    // `scale` and 30,000 for `land`.
    LegSums sums;
    bool allPriced = true;
    // `legs` has opened the dataset on its first row, and `leg` is that same dataset, so each
    // `next()` changes the row that `priceLeg` reads.
    for (; !leg.eof(); leg.next()) {
        const Price price = priceLeg(data, request, leg, base);
        if (const auto *problem = std::get_if<QString>(&price)) {
            report(*problem);
            allPriced = false;
        } else {
            (isScaleLeg(leg) ? sums.scale : sums.land) += std::get<double>(price);
        }
    }
    // One unpriced leg discards the sums of the others, so a partial total never reaches the
    // write-back.
    return allPriced ? std::optional(sums) : std::nullopt;
}
