/*
 * Pins down the arithmetic and text helpers of TDtmGnLibre, with tables of inputs and exact
 * results. Most of the numeric cases sit on ties, signs or the limits of a type, where the
 * rounding methods differ from one another. Extended values are compared without tolerance, so
 * changing the precision of an intermediate step can break a case. Values that are not finite must
 * raise an error and not travel on as a result.
 */
#include "Support.h"
#include "UGnLibre.h"

struct Numbers : Test
{
    QObject owner;
    TDtmGnLibre common{owner};
};

// The value is divided by the step, a tie goes upwards, and the result is multiplied back: 1250 /
// 100 = 12.5 gives 13, but -12.5 gives -12. The step is a float, so the expected values use 0.01F,
// not 0.01. That also sets the limits: 1e39 exceeds a float, 1e-45 becomes the smallest one above
// zero, and 1e-46 becomes zero.
TEST_F(Numbers, RoundToAPowerOfTenHeldInSinglePrecision)
{
    EXPECT_EQ(common.RedondearFloat(1250, 2), 1300);
    EXPECT_EQ(common.RedondearFloat(1249.99L, 2), 1200);
    EXPECT_EQ(common.RedondearFloat(-1250, 2), -1200);
    EXPECT_EQ(common.RedondearFloat(1234.5678L, -2), 123457 * Extended{0.01F});
    // 0.01F is slightly below 0.01, so the quotient is just over 267.5 and goes to 268.
    EXPECT_EQ(common.RedondearFloat(2.675L, -2), 268 * Extended{0.01F});
    EXPECT_NO_THROW(common.RedondearFloat(1, 38));
    EXPECT_NO_THROW(common.RedondearFloat(1, -45));
    EXPECT_THROW(common.RedondearFloat(1, 39), EOverflow);
    EXPECT_THROW(common.RedondearFloat(1, -46), EZeroDivide);
}

TEST_F(Numbers, RoundToAStep)
{
    // -1250 is expected back unrounded. In the last row the excess of 1e-15 is large enough to
    // exist in an Extended, but counts as no remainder, so rounding up does not move on to 1300.
    const std::tuple<Extended, TTipoRedondeo, Extended> cases[] = {{1250, trNormal, 1300},
                                                                   {1249, trNormal, 1200},
                                                                   {1201, trPorArriba, 1300},
                                                                   {1299, trPorAbajo, 1200},
                                                                   {1200, trPorArriba, 1200},
                                                                   {-1250, trPorArriba, -1250},
                                                                   {1200 + 1e-15L, trPorArriba, 1200}};
    for (const auto &[value, kind, rounded] : cases)
        EXPECT_EQ(common.RedondearValor(value, 100, kind), rounded) << value;
    EXPECT_THROW(common.RedondearValor(1, 0, trNormal), EZeroDivide);
}

TEST_F(Numbers, RoundTwiceToHundredths)
{
    // The first rounding is to thousandths. 1.2346 becomes 1.235 and then 1.24, where a single
    // rounding would give 1.23. -1.0049 becomes -1.005, and that tie goes upwards to -1.
    const std::pair<Extended, Extended> cases[] = {{1.2344L, 1.23L}, {1.2346L, 1.24L}, {1.2355L, 1.24L},
                                                   {1.0049L, 1.01L}, {-1.0049L, -1},   {-1.2355L, -1.24L}};
    for (const auto &[value, rounded] : cases)
        EXPECT_EQ(common.RedondearVenez(value), rounded) << value;
    EXPECT_THROW(common.RedondearVenez(1e30L), ERangeError);
}

TEST_F(Numbers, ThatAreNotFiniteAreRefused)
{
    for (const Extended value : {std::nanl(""), HUGE_VALL}) {
        EXPECT_THROW(common.RedondearFloat(value, 0), EConvertError);
        EXPECT_THROW(common.RedondearValor(value, 1, trNormal), EConvertError);
        EXPECT_THROW(common.RedondearVenez(value), EConvertError);
        EXPECT_THROW(common.FormatearNumero(value, ".", 2), EConvertError);
        EXPECT_THROW(common.FStFormatearFlotante(value), EConvertError);
    }
}

TEST_F(Numbers, BecomeText)
{
    // The number is formatted and the text read back. With #,##0 the text has a thousands
    // separator, which cannot be read as a number.
    EXPECT_EQ(common.FormatearFloat("0.00", 3.14159L), 3.14L);
    EXPECT_THROW(common.FormatearFloat("#,##0", 1234), EConvertError);
    EXPECT_EQ(common.FormatFloatDef("0.00", "2,675", 7), "2,68");
    // Text that is no number is replaced by the default, which is then formatted like any other
    // value.
    EXPECT_EQ(common.FormatFloatDef("0.00", "x", 7), "7,00");
    EXPECT_EQ(common.FStFormatearFlotante(2.5), "2.5");

    // 0.999 carries into the whole part, -0.25 keeps its sign although its whole part is zero, and
    // -0.001 loses it because nothing is left after rounding. An empty separator simply joins both
    // parts, and without decimals there is no separator.
    const std::tuple<Extended, const char *, qint16, const char *> cases[] = {
        {12.05L, ",", 2, "12,05"},  {12.7L, ".", 2, "12.70"},  {12, ".", 2, "12.00"},
        {12.34L, "", 2, "1234"},    {0.999L, ".", 2, "1.00"},  {-0.25L, ".", 2, "-0.25"},
        {-1.999L, ".", 2, "-2.00"}, {-0.001L, ".", 2, "0.00"}, {12.5L, ".", 0, "13"}};
    for (const auto &[value, separator, decimals, text] : cases)
        EXPECT_EQ(common.FormatearNumero(value, separator, decimals), text);
}

TEST_F(Numbers, RangesIntersect)
{
    // The result runs from the higher start to the lower end. Both ends belong to a range, so
    // ranges that touch share one value, and ranges that do not meet give two Nulls.
    EXPECT_THAT(common.IntersecRangNum(1, 10.5, 5, 20), ElementsAre(5, 10.5));
    EXPECT_THAT(common.IntersecRangNum(1, 5, 5, 9), ElementsAre(5, 5));
    EXPECT_THAT(common.IntersecRangNum(1, 4, 5, 9), ElementsAre(Variant(Null), Variant(Null)));
}

using Texts = Numbers;

TEST_F(Texts, AreFittedAndSplit)
{
    const std::tuple<qint16, QChar, QChar, const char *> cases[] = {
        {5, u'D', u'D', "00abc"}, {5, u'D', u'I', "abc00"}, {5, u'D', u'X', ""},    {2, u'D', u'D', "ab"},
        {2, u'I', u'D', "bc"},    {2, u'X', u'D', ""},      {3, u'X', u'X', "abc"}, {-1, u'I', u'I', ""}};
    for (const auto &[width, cut, side, text] : cases)
        EXPECT_EQ(common.CorregirLongitud(width, "abc", cut, u'0', side), text);

    // Words end at blanks, not at tabs, so dos keeps its tab. The piece that is nothing but a tab
    // is dropped.
    EXPECT_THAT(common.SepararPalabras("  uno  dos\t \t tres "), ElementsAre("uno", "dos\t", "tres"));
    EXPECT_THAT(common.SepararPalabras(""), IsEmpty());
}
