/*
 * Takes dates apart, moves them by years, months, weeks or days, and counts the days between them.
 * Steps in years and months meet in `encodeClamped`, which carries surplus months into the year
 * and pulls the day back to the month's end. Both day counts meet in `countDays`, which follows
 * either the real calendar or the commercial one of twelve 30-day months, and takes from its
 * caller the two rules in which they differ. The rest names months and checks or formats dates.
 */
#include "UGnLibre.h"

#include "runtime/DateFormat.h"
#include "runtime/Files.h"
#include "runtime/Text.h"

namespace {

constexpr int february = 2;

// 2024 and 2000 are leap years, 1900 is not.
bool isLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Expects a month from 1 to 12, as any other would get 31 days; `encodeClamped` brings the month
// into range first.
int daysInMonth(int year, int month)
{
    if (month == february)
        return isLeapYear(year) ? 29 : 28;
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

// In plain ints, so that a year plus an amount cannot wrap around into another valid year.
TDateTime encodeClamped(int year, int month, int day)
{
    // The remainder of a negative number is negative in C++, hence the second step: month 0 gives
    // -1, then 11, which is December.
    const int monthIndex = ((month - 1) % 12 + 12) % 12;
    // Without the index the division is exact. Month 0 takes (0 - 1 - 11) / 12 = -1 year, month 14
    // adds (14 - 1 - 1) / 12 = 1.
    year += (month - 1 - monthIndex) / 12;
    month = monthIndex + 1;
    // A 31 in April becomes 30, but a day above 31 is passed on as it is for `encodeDate` to
    // judge.
    return encodeDate({year, month, day <= 31 ? std::min(day, daysInMonth(year, month)) : day});
}

/// For `encodeClamped`: it may be in month 13, and so exists even after the calendar's last day.
DateParts dayAfter(DateParts date)
{
    if (date.day < daysInMonth(date.year, date.month))
        return {date.year, date.month, date.day + 1};
    return {date.year, date.month + 1, 1};
}

TDateTime lastDayOfMonth(TDateTime moment)
{
    // Rebuilt from the date's parts alone, so a time of day is dropped.
    const DateParts date = decodeDate(moment);
    return encodeClamped(date.year, date.month, 31);
}

/// The day in the commercial calendar, where only a 31st gives way.
int commercialStartDay(DateParts date)
{
    return date.day == 31 ? 30 : date.day;
}

/// The day in the commercial calendar, where February's last also stands for the 30th.
int commercialEndDay(DateParts date)
{
    // 28 February counts as the 30th in 2023 but stays 28 in 2024, where the 29th does.
    if (date.month == february)
        return date.day == daysInMonth(date.year, february) ? 30 : date.day;
    return commercialStartDay(date);
}

/// From the last day of one February to the day before the last of another: whole years, as a contract runs.
bool spansFebruaryEnds(TDateTime start, TDateTime end)
{
    return decodeDate(start).month == february && decodeDate(end).month == february
           && start == lastDayOfMonth(start) && end + 1 == lastDayOfMonth(end);
}

/// The two day counts differ in their actual days, and in what February's last day is at a period's start.
qint16 countDays(TDateTime start, TDateTime end, const QString &calendar,
                 qint64 (*actualDays)(qint64 milliseconds), int (*februaryEndStartDay)(DateParts))
{
    // Only the first letter counts, and only as a capital: A for actual days, C for commercial
    // ones. Other texts, the empty one included, give 0.
    if (calendar.startsWith(u'A'))
        return narrow<qint16>(actualDays(millisecondsBetween(start, end)));
    if (!calendar.startsWith(u'C'))
        return 0;

    const DateParts from = decodeDate(start);
    const DateParts to = decodeDate(end);
    // Both ends are counted: 15 January to 31 March gives 2 * 30 + (30 - 15 + 1) = 76. From 28
    // February 2023 to 27 February 2025, `DiasEntre` has 30 - 30 = 0 odd days and so 720, while
    // `DiasEntreConsol` has 30 - 28 = 2 and so 722.
    const int days = spansFebruaryEnds(start, end) ? 30 - februaryEndStartDay(from)
                                                   : commercialEndDay(to) - commercialStartDay(from) + 1;
    return narrow<qint16>((to.year - from.year) * 360 + (to.month - from.month) * 30 + days);
}

} // namespace

quint16 TDtmGnLibre::Year(TDateTime pTDFecha) const
{
    return decodeDate(pTDFecha).year;
}

quint16 TDtmGnLibre::Month(TDateTime pTDFecha) const
{
    return decodeDate(pTDFecha).month;
}

quint16 TDtmGnLibre::Day(TDateTime pTDFecha) const
{
    return decodeDate(pTDFecha).day;
}

TDateTime TDtmGnLibre::EneroPrimero(TDateTime pDTFecha) const
{
    return encodeDate({Year(pDTFecha), 1, 1});
}

TDateTime TDtmGnLibre::DiciembreUltimo(TDateTime pDTFecha) const
{
    return encodeDate({Year(pDTFecha), 12, 31});
}

TDateTime TDtmGnLibre::PrimerDiaDelMes(TDateTime pDTFecha) const
{
    return encodeDate({Year(pDTFecha), Month(pDTFecha), 1});
}

TDateTime TDtmGnLibre::UltimoDiaDelMes(TDateTime pDTFecha) const
{
    return lastDayOfMonth(pDTFecha);
}

bool TDtmGnLibre::EsBisiesto(quint16 Year) const
{
    return isLeapYear(Year);
}

// Month 14 of 2023 with day 31 gives 29 February 2024.
TDateTime TDtmGnLibre::EncodeDateC(qint16 pSmAno, qint16 pSmMes, qint16 pSmDia) const
{
    return encodeClamped(pSmAno, pSmMes, pSmDia);
}

// A or Y adds years, M months, D days and S weeks, in either case of letter; a negative amount
// goes back. The adjustment moves the start one day on before anything is added, so 31 January
// plus a month is 1 March with it and the end of February without it.
TDateTime TDtmGnLibre::SumaAFecha(qint16 pSmCantidad, QChar pChUnidad, TDateTime pTDFecha,
                                  bool pBoAjusteUnDia) const
{
    const TDateTime start = pTDFecha + (pBoAjusteUnDia ? 1 : 0);
    // Taken from the parts and not from `start`, so that a step in years or months can begin in
    // month 13. Those steps lose the time of day; days and weeks are added to `start` and keep it.
    const auto [year, month, day] = pBoAjusteUnDia ? dayAfter(decodeDate(pTDFecha)) : decodeDate(pTDFecha);
    switch (pChUnidad.toUpper().unicode()) {
    case u'A':
    case u'Y':
        return encodeClamped(year + pSmCantidad, month, day);
    case u'M':
        return encodeClamped(year, month + pSmCantidad, day);
    case u'D':
        return start + pSmCantidad;
    case u'S':
        return start + 7.0 * pSmCantidad;
    default:
        throw Exception("Unidad de Tiempo inválida para la función SumaAFecha");
    }
}

// Differs from `SumaAFecha` only for days in calendar C, a capital here: each 31st in the span
// pushes the end one day further.
TDateTime TDtmGnLibre::SumaAFechaComerc(qint16 pSmCantidad, QChar pChUnidad, TDateTime pTDFecha,
                                        bool pBoAjusteUnDia, QChar pChTipoCalen) const
{
    const TDateTime end = SumaAFecha(pSmCantidad, pChUnidad, pTDFecha, pBoAjusteUnDia);
    if (pChUnidad.toUpper() != u'D' || pChTipoCalen != u'C')
        return end;

    // Counted once over the plain span: the days added for its 31sts are not looked at again.
    int thirtyFirsts = 0;
    // Walks back from the end to the start, both included. 20 January plus 15 days is 4 February;
    // the 31st on the way makes it the 5th. A negative amount never enters the loop and so adds
    // nothing.
    for (int back = 0; back <= pSmCantidad; ++back)
        thirtyFirsts += Day(end + -back) == 31 ? 1 : 0;
    return end + thirtyFirsts;
}

// Actual days come out the same whichever date is first: 1 to 10 January is 10 both ways.
// Commercial days keep their sign.
qint16 TDtmGnLibre::DiasEntre(TDateTime pDTFechaIni, TDateTime pDTFechaFin,
                              const QString &pStTipoDeCalentario) const
{
    const auto eitherWay = [](qint64 milliseconds) {
        return std::abs(milliseconds / millisecondsPerDay) + 1;
    };
    return countDays(pDTFechaIni, pDTFechaFin, pStTipoDeCalentario, eitherWay, commercialEndDay);
}

qint16 TDtmGnLibre::DiasEntreConsol(TDateTime pDTFechaIni, TDateTime pDTFechaFin,
                                    const QString &pStTipoDeCalentario) const
{
    const auto withSign = [](qint64 milliseconds) {
        // The 1 is added before truncating, which matters for negative spans: half a day back is
        // -0.5 + 1, truncated to 0. From 10 January back to the 1st gives -9 + 1 = -8.
        return truncToInteger(static_cast<Extended>(milliseconds) / millisecondsPerDay + 1);
    };
    return countDays(pDTFechaIni, pDTFechaFin, pStTipoDeCalentario, withSign, commercialStartDay);
}

// Changes only the day, by the rule for a period's end; year and month are needed to know
// February's last day.
void TDtmGnLibre::ValidarLimFecCalCom(quint16 &pWoYear, quint16 &pWoMonth, quint16 &pWoDay) const
{
    pWoDay = commercialEndDay({pWoYear, pWoMonth, pWoDay});
}

void TDtmGnLibre::ValidarLimFecCalComInic(quint16 &pWoYear, quint16 &pWoMonth, quint16 &pWoDay) const
{
    pWoDay = commercialStartDay({pWoYear, pWoMonth, pWoDay});
}

QString TDtmGnLibre::NombreMes(qint16 pSmMes, QChar pChTipo) const
{
    constexpr std::array names{"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                               "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    if (pSmMes < 1 || pSmMes > 12)
        return {};
    const QString name = names[pSmMes - 1];
    // Any type but a capital C gets the first three letters, such as SEP.
    return pChTipo == u'C' ? name : name.first(3);
}

bool TDtmGnLibre::EsFecha(const Variant &pVrFecha) const
{
    // The conversion itself is the test. Errors other than a failed conversion go on to the
    // caller.
    try {
        pVrFecha.toDateTime();
        return true;
    } catch (const EConvertError &) {
        return false;
    }
}

QString TDtmGnLibre::FormatearFecha(TDateTime pTDFecha, const QString &pStFormato) const
{
    // Lower-cased here, whereas `FechaServidor` uses its configured pattern as written.
    return formatDateTime(asciiLower(pStFormato), pTDFecha);
}

QString TDtmGnLibre::FechaServidor(TDateTime pDTFecha) const
{
    const QString pattern = readSetting(settingsFile, "FormatoFechaServidor", "Formato");
    if (pattern.isEmpty())
        throw Exception("No se ha configurado un formato para fecha de servidor");
    return formatDateTime(pattern, pDTFecha);
}
