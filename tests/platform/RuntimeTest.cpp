/*
 * Pins down how numbers, dates and variants turn into text and back. Most tests walk a table of
 * patterns or inputs beside the exact result, written in the Spanish style with decimal comma and
 * day first. Readers are held to the writers' output where it can be read back, and must refuse
 * whatever is not wholly a number or date. The separators live in shared settings, so a test that
 * changes them has to restore them.
 */
#include "Support.h"
#include "runtime/DateFormat.h"
#include "runtime/FormatSettings.h"
#include "runtime/NumberFormat.h"

#include <QScopedValueRollback>

TEST(NumberFormat, WritesByPattern)
{
    // Ties go away from zero, 2.5 to 3 and -2.5 to -3, and a result of zero loses its sign. A 0
    // forces a digit where # does not, so 0.5 with "#.##" is ",5". Semicolons part the positive,
    // negative and zero forms; 0.01 rounds to 0,0 and therefore takes the third. Rounding may
    // carry into the exponent, as 99999 becoming 1,00E+05.
    const std::tuple<const char *, Extended, const char *> cases[] = {
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", -0.4, "0"},
        {"0", 1e20L, "100000000000000000000"},
        {"0.00", 2.675L, "2,68"},
        {"0.00", 99.995L, "100,00"},
        {"0.00", 0.004, "0,00"},
        {"0.00", 0.05, "0,05"},
        {"#,##0", 1234567.5, "1.234.568"},
        {"#,##0", 999.4, "999"},
        {"#.##", 0.5, ",5"},
        {"0.##", 3, "3"},
        {".00", 12.3, "12,30"},
        {"00#", 7, "007"},
        {"000-000", 12345, "012-345"},
        {"'$ '#,##0.00' c/u'", -1234.5, "-$ 1.234,50 c/u"},
        {"0.0;(0.0);'nada'", -1.25, "(1,3)"},
        {"0.0;(0.0);'nada'", 0.01, "nada"},
        {"0.00E+00", 99999, "1,00E+05"},
        {"0.0E-0", 0.0012, "1,2E-3"},
        {"", 2.5, "2,5"},
    };
    for (const auto &[pattern, value, text] : cases)
        EXPECT_EQ(formatFloat(pattern, value), text) << pattern;
}

TEST(NumberFormat, GeneralNotationReadsBack)
{
    // The sum 0.1 + 0.2 is a hair above 0.3, but the text keeps too few digits to show it. Reading
    // back is therefore compared within a few units in the last place.
    const std::pair<double, const char *> cases[] = {{0, "0"},           {1098765432, "1098765432"},
                                                     {-250.5, "-250,5"}, {0.1 + 0.2, "0,3"},
                                                     {1e15, "1E15"},     {1.5e-7, "1,5E-7"}};
    for (const auto &[value, text] : cases) {
        EXPECT_EQ(floatToStr(value), text);
        EXPECT_DOUBLE_EQ(static_cast<double>(strToFloat(text)), value);
    }
    // Grouping points are written but not read, so "1.000" is refused and not taken for one or a
    // thousand.
    for (const char *text : {"", ",", "1.000", "1,2,3", "1e", "--1", "nan", "1e99999", "12 a"})
        EXPECT_FALSE(tryStrToFloat(text)) << text;
}

TEST(DateFormat, WritesByPattern)
{
    const TDateTime moment = at(2021, 3, 7, 15, 4, 9, 45);
    // The letters mm mean the month, but minutes when they follow the hours, as in "HH:MM:SS". A
    // single letter drops the leading zero, am/pm switches to twelve hours, and an empty pattern
    // gives date and time.
    const std::pair<const char *, const char *> cases[] = {
        {"dd/MM/yyyy", "07/03/2021"},
        {"d-m-yy h:n:s.z", "7-3-21 15:4:9.45"},
        {"YYYYMMDD HH:MM:SS.ZZZ", "20210307 15:04:09.045"},
        {"dddd, d 'de' mmmm \"de\" yyyy", "domingo, 7 de marzo de 2021"},
        {"hh:nn am/pm", "03:04 pm"},
        {"", "07/03/2021 15:04:09"},
    };
    for (const auto &[pattern, text] : cases)
        EXPECT_EQ(formatDateTime(pattern, moment), text);

    // Day 0 is 30/12/1899. The whole part -1 goes one day back, while the fraction counts forward
    // from midnight: 0.25 is six o'clock.
    EXPECT_EQ(dateTimeToStr(TDateTime(-1.25)), "29/12/1899 06:00:00");
    // At midnight the time is left out altogether.
    EXPECT_EQ(dateTimeToStr(at(2021, 1, 1) + -1e-9), "01/01/2021") << "the nearest millisecond is midnight";
}

TEST(DateFormat, ReadsOnlyRealDates)
{
    // Two-digit years are placed around the current one, so the clock must stand still: seen from
    // 2026, 27 is 2027 but 99 is 1999.
    const ScopedClock clock([] { return at(2026, 6, 1); });
    EXPECT_EQ(strToDate(" 5/7/2026 "), at(2026, 7, 5));
    EXPECT_EQ(strToDate("05/07/27"), at(2027, 7, 5));
    EXPECT_EQ(strToDate("05/07/99"), at(1999, 7, 5));
    EXPECT_EQ(strToDateTime("29/02/2024 23:59:58.5"), at(2024, 2, 29, 23, 59, 58, 500));
    // These include a leap day in a common year, a three-digit year, a missing year, a sign, and a
    // time after the date.
    for (const char *text :
         {"", "ayer", "29/02/2023", "2026-07-05", "5/7/202", "5/7", "5/+7/2026", "5/7/2026 10:00"})
        EXPECT_FALSE(tryStrToDate(text)) << text;
}

TEST(FormatSettings, FollowOnlyASpanishLocale)
{
    // Spanish locales bring their own separators and order, such as month first for es_PA. The
    // last two are not Spanish and keep the defaults.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"es_CO", "05/07/2026", "1.234,5"}, {"es_MX", "05/07/2026", "1,234.5"},
        {"es_CL", "05-07-2026", "1.234,5"}, {"es_PA", "07/05/2026", "1,234.5"},
        {"en_US", "05/07/2026", "1.234,5"}, {"C", "05/07/2026", "1.234,5"}};
    for (const auto &[locale, date, number] : cases) {
        // Restores the shared settings at the end of each round, so later tests are not affected.
        const QScopedValueRollback settings(formatSettings(), FormatSettings::forLocale(QLocale(locale)));
        EXPECT_EQ(dateToStr(at(2026, 7, 5)), date) << locale;
        EXPECT_EQ(strToDate(date), at(2026, 7, 5)) << locale;
        EXPECT_EQ(formatFloat("#,##0.0", 1234.5), number) << locale;
    }
}

TEST(Variant, ConvertsOrRaises)
{
    // Here ties go to the even neighbour, unlike in formatFloat, so 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(Variant(2.5).toInteger(), 2);
    EXPECT_EQ(Variant(3.5).toInteger(), 4);
    EXPECT_EQ(Variant("12,5").toDouble(), 12.5);
    EXPECT_THROW(Variant(Null).toDouble(), EConvertError);
    EXPECT_THROW(Variant(std::nan("")).toInteger(), EConvertError);
    // Numbers too large for the target raise a range error, whereas null and NaN have no whole
    // number at all and raise a conversion error.
    EXPECT_THROW(Variant(3e9).toInteger(), ERangeError);
    EXPECT_THROW(Variant(1e300).toInt64(), ERangeError);

    // Comparison goes by value across types, reading text as a number where it can. Text that is
    // no number compares as unequal and does not raise.
    EXPECT_EQ(Variant(qint16{5}), Variant(5.0));
    EXPECT_EQ(Variant("0,1"), Variant(0.1));
    EXPECT_NE(Variant("cinco"), Variant(5));
    EXPECT_NE(Variant(Null), Variant(0));
    EXPECT_LT(Variant(9), Variant(10.5));
}
