/*
 * Turns numbers into text with a chosen default, decimal point or separator.
 */
#include "UGnLibre.h"

#include "PowerOfTen.h"
#include "runtime/NumberFormat.h"

QString TDtmGnLibre::FormatFloatDef(const QString &Format, const Variant &Value, Extended Default) const
{
    return formatFloat(Format, EsNumero(Value) ? Value.toExtended() : Default);
}

QString TDtmGnLibre::FStFormatearFlotante(Extended PExValFlot) const
{
    return floatToStr(PExValFlot).replace(u',', u'.');
}

QString TDtmGnLibre::FormatearNumero(Extended pExNumero, const QString &pStSeparador,
                                     qint16 pSmDecimales) const
{
    Extended whole = std::fabs(static_cast<Extended>(truncToInteger(pExNumero)));
    if (pSmDecimales < 1)
        return formatFloat("0", pExNumero);

    // For -3.456 and two decimals this is 0.456 * 100 = 45.6, written as 46; the sign is put back
    // at the end.
    QString decimals = formatFloat("0", std::fabs(fractionOf(pExNumero)) * powerOfTen(pSmDecimales));
    if (decimals.size() > pSmDecimales) { // The fraction rounded up to a whole unit.
        // 1.999 with two decimals gives 100, three digits, and so becomes 2 and 00.
        whole += 1;
        decimals = "0";
    }
    // -0.001 with two decimals shows only zeros and so gets no minus.
    const bool negative = pExNumero < 0 && (whole != 0 || decimals != u"0");
    return (negative ? "-" : "") + formatFloat("0", whole) + pStSeparador
           + CorregirLongitud(pSmDecimales, decimals, u'D', u'0', u'D');
}
