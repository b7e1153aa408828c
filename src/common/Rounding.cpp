/*
 * Rounds amounts to powers of ten, whole steps, hundredths or a print pattern, and intersects two
 * ranges. The first two roundings divide by the step, adjust the count of steps and multiply back.
 * None of the methods keeps state between calls.
 */
#include "UGnLibre.h"

#include "PowerOfTen.h"
#include "runtime/NumberFormat.h"

Extended TDtmGnLibre::RedondearFloat(Extended pExNumero, qint16 pSmPotenciaDiez) const
{
    const float step = powerOfTen(pSmPotenciaDiez);
    const Extended steps = divide(requireFinite(pExNumero), step);
    return fitFloat<Extended>((std::trunc(steps) + (fractionOf(steps) >= 0.5L ? 1 : 0)) * step);
}

Extended TDtmGnLibre::RedondearValor(Extended pNumeroARedondear, qint32 pNumeroDeRedondeo,
                                     TTipoRedondeo pTipoRedondeo) const
{
    // The quotient passes through a double, which decides what counts as a half or as whole.
    auto steps = fitFloat<double>(divide(requireFinite(pNumeroARedondear), pNumeroDeRedondeo));
    // A whole quotient is left alone, even when rounding up. 1230 by 50 makes 24.6 steps: 25 for
    // trNormal and trPorArriba (1250), 24 for trPorAbajo (1200).
    if (const double fraction = fractionOf(steps); fraction > 0) {
        const bool up = pTipoRedondeo == trPorArriba || (pTipoRedondeo == trNormal && fraction >= 0.5);
        steps = std::trunc(steps) + (up ? 1 : 0);
    }
    return static_cast<Extended>(pNumeroDeRedondeo) * steps;
}

Extended TDtmGnLibre::RedondearVenez(Extended pExNumero) const
{
    const auto whole = static_cast<Extended>(truncToInteger(pExNumero));
    const Extended hundredths = (pExNumero - whole) * 100;
    const auto beyondHundredths = static_cast<double>(fractionOf(hundredths));
    const qint64 thirdDecimal = roundToInteger(Extended{beyondHundredths} * 10);
    // For 1.0049 the hundredths are 0.49; 4.9 rounds to a third decimal of 5, so the amount is
    // already 1.01 before the second rounding.
    const Extended amount = thirdDecimal >= 5 ? whole + (std::trunc(hundredths) + 1) / 100 : pExNumero;

    const Extended scaled = amount * 100;
    // Doubling the fraction turns a half or more into one hundredth with the amount's own sign:
    // -1.006 gives -100 - 1 hundredths, or -1.01.
    return (std::trunc(scaled) + std::trunc(fractionOf(scaled) * 2)) / 100;
}

Extended TDtmGnLibre::FormatearFloat(const QString &pStFormato, Extended pExNumero) const
{
    return strToFloat(formatFloat(pStFormato, pExNumero));
}

TArrayVar TDtmGnLibre::IntersecRangNum(const Variant &pVrRango1Izq, const Variant &pVrRango1Der,
                                       const Variant &pVrRango2Izq, const Variant &pVrRango2Der) const
{
    const Variant &left = pVrRango1Izq > pVrRango2Izq ? pVrRango1Izq : pVrRango2Izq;
    const Variant &right = pVrRango1Der < pVrRango2Der ? pVrRango1Der : pVrRango2Der;
    // Ranges that only touch still meet: 1 to 5 and 5 to 9 give 5 and 5.
    return left <= right ? TArrayVar{left, right} : TArrayVar{Null, Null};
}
