/*
 * Fits texts to a width, splits phrases into words and reads the SQL Server version from the
 * settings file, with no state kept between calls.
 */
#include "UGnLibre.h"

#include "runtime/Files.h"
#include "runtime/NumberFormat.h"
#include "runtime/Text.h"

#include <QRegularExpression>

QString TDtmGnLibre::CorregirLongitud(qint16 pSmLongitud, const QString &pStCadena, QChar pChTruncamiento,
                                      QChar pChRelleno, QChar pChJustificacion) const
{
    // A negative length counts as zero, which first and last can accept.
    const qsizetype width = std::max<qsizetype>(pSmLongitud, 0);
    if (pStCadena.size() == width)
        return pStCadena;

    if (pStCadena.size() < width) {
        const QString fill(width - pStCadena.size(), pChRelleno);
        return pChJustificacion == u'D'   ? fill + pStCadena
               : pChJustificacion == u'I' ? pStCadena + fill
                                          : QString();
    }
    return pChTruncamiento == u'D'   ? pStCadena.first(width)
           : pChTruncamiento == u'I' ? pStCadena.last(width)
                                     : QString();
}

TArrayPalabras TDtmGnLibre::SepararPalabras(const QString &pStFrase) const
{
    TArrayPalabras words = pStFrase.split(u' ');
    // Consecutive, leading or trailing spaces leave empty pieces, which are dropped here.
    words.removeIf(isBlank);
    return words;
}

qint16 TDtmGnLibre::VersionMSSQL() const
{
    constexpr qint16 assumed = 65;
    // The whole text must be digits with an optional sign, so "13.0" or an empty setting falls
    // back to the assumed version.
    static const QRegularExpression wholeNumber(R"(\A[+-]?\d+\z)");
    const QString version = readSetting(settingsFile, "VERSION", "MSSQL");
    return wholeNumber.match(version).hasMatch() ? narrow<qint16>(truncToInteger(strToFloat(version)))
                                                 : assumed;
}
