/*
 * Checks the date, time and stopwatch routines of TDtmGnLibre against worked examples. The fixture
 * builds a new module for each test, while the stopwatch test shows that a second module reads the
 * same watches. The cases dwell on edges: short months, parts out of range, the last day of 9999,
 * 30-day months and the kind of error raised.
 */
#include "Support.h"
#include "UGnLibre.h"

struct Calendar : Test
{
    // Declared before the module that takes it, and so destroyed after it.
    QObject owner;
    TDtmGnLibre common{owner};
};

TEST_F(Calendar, BuildsDatesFromPartsOutOfRange)
{
    // A day up to 31 is cut to the month's end, and a month outside 1 to 12 moves the year: month
    // 0 of 2021 is December 2020, and month -13 is November 2019.
    const std::tuple<qint16, qint16, qint16, TDateTime> cases[] = {
        {2020, 2, 31, at(2020, 2, 29)},  {2021, 2, 30, at(2021, 2, 28)},  {2100, 2, 30, at(2100, 2, 28)},
        {2000, 2, 30, at(2000, 2, 29)},  {2021, 4, 31, at(2021, 4, 30)},  {2021, 0, 15, at(2020, 12, 15)},
        {2021, 13, 15, at(2022, 1, 15)}, {2021, -13, 5, at(2019, 11, 5)}, {2021, -12, 5, at(2019, 12, 5)}};
    for (const auto &[year, month, day, date] : cases)
        EXPECT_EQ(common.EncodeDateC(year, month, day), date) << year << ' ' << month << ' ' << day;
    // Day 32 fits no month, so it is refused rather than cut.
    EXPECT_THROW(common.EncodeDateC(2021, 5, 32), EConvertError);
    EXPECT_THROW(common.EncodeDateC(9999, 13, 1), EConvertError);
    EXPECT_FALSE(common.EsBisiesto(1900));
    EXPECT_TRUE(common.EsBisiesto(2024));
}

TEST_F(Calendar, FindsTheEndsOfMonthsAndYears)
{
    const TDateTime moment = at(2024, 2, 15, 18);
    EXPECT_EQ(common.EneroPrimero(moment), at(2024, 1, 1));
    EXPECT_EQ(common.DiciembreUltimo(moment), at(2024, 12, 31));
    EXPECT_EQ(common.PrimerDiaDelMes(moment), at(2024, 2, 1));
    EXPECT_EQ(common.UltimoDiaDelMes(moment), at(2024, 2, 29));
    // December 9999 has no following month from which to count back.
    EXPECT_EQ(common.UltimoDiaDelMes(at(9999, 12, 5)), at(9999, 12, 31));
    EXPECT_THROW(common.Year(TDateTime(1e300)), ERangeError);
}

TEST_F(Calendar, AddsInBothCalendars)
{
    // 31 January is cut to 29 February and loses its 9 o'clock, whereas the two weeks added below
    // keep their 10 o'clock.
    EXPECT_EQ(common.SumaAFecha(1, u'M', at(2020, 1, 31, 9), false), at(2020, 2, 29));
    EXPECT_EQ(common.SumaAFecha(1, u'A', at(2020, 2, 29), false), at(2021, 2, 28));
    EXPECT_EQ(common.SumaAFecha(2, u's', at(2021, 3, 1, 10), false), at(2021, 3, 15, 10));
    // With true, counting starts from the following day: 31 December becomes 1 January, and one
    // day more gives the 2nd. Likewise 28 February becomes 1 March, and a month more gives 1
    // April.
    EXPECT_EQ(common.SumaAFecha(1, u'D', at(2020, 12, 31), true), at(2021, 1, 2));
    EXPECT_EQ(common.SumaAFecha(1, u'M', at(2021, 2, 28), true), at(2021, 4, 1));
    // The day after this one lies outside the calendar, yet the call must succeed because the
    // result lies within it.
    EXPECT_EQ(common.SumaAFecha(-1, u'D', at(9999, 12, 31), true), at(9999, 12, 31));
    EXPECT_EQ(common.SumaAFecha(-1, u'M', at(9999, 12, 31), true), at(9999, 12, 1));
    EXPECT_THROW(common.SumaAFecha(32767, u'Y', at(2020, 1, 1), false), EConvertError);
    EXPECT_EQ(errorOf([&] { common.SumaAFechaComerc(1, u'X', {}, false, u'C'); }),
              "Unidad de Tiempo inválida para la función SumaAFecha");

    // With 'C' January has 30 days, so 25 + 10 = 35 gives 5 February; with 'A' its 31 days give
    // the 4th.
    EXPECT_EQ(common.SumaAFechaComerc(10, u'D', at(2021, 1, 25), false, u'C'), at(2021, 2, 5));
    EXPECT_EQ(common.SumaAFechaComerc(10, u'D', at(2021, 1, 25), false, u'A'), at(2021, 2, 4));
    EXPECT_EQ(common.SumaAFechaComerc(30, u'd', at(2021, 7, 1), false, u'C'), at(2021, 8, 1));
    EXPECT_EQ(common.SumaAFechaComerc(1, u'D', at(2021, 1, 30), true, u'C'), at(2021, 2, 2));
    // Going back follows real days: months of 30 days would give 27 January.
    EXPECT_EQ(common.SumaAFechaComerc(-5, u'D', at(2021, 2, 2), false, u'C'), at(2021, 1, 28));
}

TEST_F(Calendar, CountsDays)
{
    // Both ends count, so 1 to 31 January is 31 days. With the dates reversed, DiasEntre still
    // gives a positive count, 5 + 1 = 6, while DiasEntreConsol gives -5 + 1 = -4. In the
    // commercial calendar a 31st counts as a 30th: 31 January to 1 March is 2 * 30 + 1 - 30 + 1 =
    // 32. A lower-case "c" or an empty name matches no calendar and gives 0.
    const std::tuple<TDateTime, TDateTime, const char *, int, int> cases[] = {
        // start, end, calendar, DiasEntre, DiasEntreConsol
        {at(2020, 1, 1), at(2020, 1, 31), "A", 31, 31},
        {at(2020, 1, 10), at(2020, 1, 5), "A", 6, -4},
        {at(2020, 1, 10, 12), at(2020, 1, 10), "A", 1, 0},
        {at(2020, 1, 1), at(2020, 1, 31), "Comercial", 30, 30},
        {at(2019, 2, 1), at(2019, 2, 28), "C", 30, 30},
        {at(2020, 1, 31), at(2020, 3, 1), "C", 32, 32},
        {at(2020, 3, 15), at(2021, 3, 14), "C", 360, 360},
        {at(2019, 2, 28), at(2020, 2, 28), "C", 360, 362},
        {at(2019, 2, 28), at(2019, 3, 31), "C", 33, 33},
        {at(2020, 1, 1), at(2020, 1, 31), "c", 0, 0},
        {at(2020, 1, 1), at(2020, 1, 31), "", 0, 0},
    };
    for (const auto &[start, end, calendar, plain, consolidated] : cases) {
        EXPECT_EQ(common.DiasEntre(start, end, calendar), plain) << start.days() << calendar;
        EXPECT_EQ(common.DiasEntreConsol(start, end, calendar), consolidated) << start.days() << calendar;
    }
    // Some 43,800 days are more than the function will return, so it must raise an error.
    EXPECT_THROW(common.DiasEntre(at(1900, 1, 1), at(2020, 1, 1), "A"), ERangeError);

    // The last two numbers are the day expected as an end and as a start. The end of February
    // becomes 30 only as an end, and 28 February 2020 is not the month's end.
    const std::array<quint16, 5> limits[] = {
        {2020, 2, 28, 28, 28}, {2020, 2, 29, 30, 29}, {2019, 2, 28, 30, 28}, {2019, 1, 31, 30, 30}};
    // Both calls change their day in place, so startDay is copied before the first one runs.
    for (auto [year, month, day, atEnd, atStart] : limits) {
        quint16 startDay = day;
        common.ValidarLimFecCalCom(year, month, day);
        common.ValidarLimFecCalComInic(year, month, startDay);
        EXPECT_EQ(std::pair(day, startDay), std::pair(atEnd, atStart));
    }
}

TEST_F(Calendar, NamesAndRecognisesDates)
{
    EXPECT_EQ(common.NombreMes(9, u'C'), "SEPTIEMBRE");
    EXPECT_EQ(common.NombreMes(9, u'c'), "SEP");
    EXPECT_EQ(common.NombreMes(13, u'C'), "");
    // Quoted text is kept as written, so DE stays in capitals beside the lower-case month.
    EXPECT_EQ(common.FormatearFecha(at(2021, 3, 7), "DD 'DE' MMMM"), "07 de marzo");
    for (const Variant &value : VarArray{at(2021, 3, 7), 44000, "07/03/2021"})
        EXPECT_TRUE(common.EsFecha(value));
    for (const Variant &value : VarArray{Null, "31/02/2021", 1e300, std::nan("")})
        EXPECT_FALSE(common.EsFecha(value));
}

TEST_F(Calendar, StopwatchesAreSharedByTheModule)
{
    TDateTime time = at(2026, 1, 1, 6);
    // The clock reads the variable by reference, so assigning to it makes time pass: 6 to 18
    // o'clock is half a day, 0.5.
    const ScopedClock clock([&] { return time; });
    common.IniciarCronometro(2);
    time = at(2026, 1, 1, 18);
    EXPECT_EQ(TDtmGnLibre(owner).GetTiempoCronometro(2), TDateTime(0.5));
    // This watch was not started, so its reading is the whole clock value.
    EXPECT_EQ(common.GetTiempoCronometro(3), time);
    EXPECT_EQ(errorOf([&] { common.Cronometro(1, u'i'); }), "Accion inválida para la función Cronometro");
    EXPECT_THROW(common.IniciarCronometro(0), ERangeError);
    EXPECT_THROW(common.IniciarCronometro(6), ERangeError);
}

TEST_F(Calendar, AddsToTimesAndSpellsDurations)
{
    EXPECT_EQ(common.SumaATiempo(90, u'm', encodeTime({10, 45})), encodeTime({12, 15}));
    EXPECT_EQ(common.SumaATiempo(1500, u'L', encodeTime({10, 0, 59})), encodeTime({10, 1, 0, 500}));
    // An unknown unit adds nothing, but the date part is still dropped.
    EXPECT_EQ(common.SumaATiempo(5, u'X', at(2021, 3, 1, 10)), encodeTime({10}));
    // 23 + 2 hours would pass midnight, which is an error and not a wrap to 1 o'clock.
    EXPECT_THROW(common.SumaATiempo(2, u'H', encodeTime({23})), EConvertError);
    EXPECT_THROW(common.SumaATiempo(-1, u'M', encodeTime({10})), ERangeError);

    const TDateTime start = at(2021, 3, 1, 11);
    EXPECT_EQ(common.TimeEllapsed(start, at(2021, 3, 2, 13, 3, 4, 500)), "1D:2H:3M:4S.");
    // The span is -90.5 seconds: each part carries the sign, and the half second is cut towards
    // zero.
    EXPECT_EQ(common.TimeEllapsed(start, at(2021, 3, 1, 10, 58, 29, 500)), "0D:0H:-1M:-30S.");
    // An hour is not an exact fraction of a day in binary, so each start is tried lest one come
    // out as 59 minutes.
    for (int hour = 0; hour < 23; ++hour)
        EXPECT_EQ(common.TimeEllapsed(at(2021, 3, 1, hour), at(2021, 3, 1, hour + 1)), "0D:1H:0M:0S.");
}
