/*
 * Keeps five stopwatches and does arithmetic on times of day. IniciarCronometro and
 * GetTiempoCronometro are shorthands for the two actions of Cronometro, which reads and writes the
 * one shared table. Starting a stopwatch in one data module therefore restarts it for the others
 * too.
 */
#include "UGnLibre.h"

namespace {

/// One table for the whole module, whichever data module is asked.
std::array<TDateTime, 5> stopwatchStarts;

} // namespace

TDateTime TDtmGnLibre::Cronometro(quint8 pByCronometro, QChar pChAccion) const
{
    if (pChAccion != u'I' && pChAccion != u'R')
        throw Exception("Accion inválida para la función Cronometro");
    // Checked before the subtraction below, since 0 would otherwise index outside the table.
    if (pByCronometro < 1 || pByCronometro > stopwatchStarts.size())
        throw ERangeError(QString("El cronómetro %1 no existe: los hay del 1 al 5.").arg(pByCronometro));

    TDateTime &start = stopwatchStarts[pByCronometro - 1];
    // Reading leaves the start time in place, so a stopwatch can be read repeatedly while it runs.
    if (pChAccion == u'R')
        return now() - start;
    start = now();
    return start;
}

void TDtmGnLibre::IniciarCronometro(quint8 pByCronometro) const
{
    Cronometro(pByCronometro, u'I');
}

TDateTime TDtmGnLibre::GetTiempoCronometro(quint8 pByCronometro) const
{
    return Cronometro(pByCronometro, u'R');
}

TDateTime TDtmGnLibre::SumaATiempo(qint16 pSmCantidad, QChar pChUnidad, TDateTime pTDTiempo) const
{
    auto [hour, minute, second, millisecond] = decodeTime(pTDTiempo);
    const QChar unit = pChUnidad.toUpper();
    hour += unit == u'H' ? pSmCantidad : 0;
    minute += unit == u'M' ? pSmCantidad : 0;
    second += unit == u'S' ? pSmCantidad : 0;
    millisecond += unit == u'L' ? pSmCantidad : 0;
    // Tested before any carrying: 10:05 less 10 minutes makes the minute -5 and throws, although
    // 09:55 would be a valid time.
    if (std::min({hour, minute, second, millisecond}) < 0)
        throw ERangeError("La cantidad deja en negativo un campo de la hora en la función SumaATiempo.");

    // Carries run from the smallest unit up, each using the total just updated. 10:59:50 plus 15
    // seconds gives 65 seconds, 60 minutes and 11 hours, so 11:00:05.
    second += millisecond / 1000;
    minute += second / 60;
    hour += minute / 60;
    // The hour is passed on without wrapping at 24, so a sum past midnight does not become an
    // early hour.
    return encodeTime({hour, minute % 60, second % 60, millisecond % 1000});
}

QString TDtmGnLibre::TimeEllapsed(TDateTime pDtHorInic, TDateTime pDtHorFina) const
{
    // Part of a second is dropped. 93784 seconds gives 1D:2H:3M:4S.
    const qint64 seconds = millisecondsBetween(pDtHorInic, pDtHorFina) / 1000;
    return QString("%1D:%2H:%3M:%4S.")
        .arg(seconds / 86'400)
        .arg(seconds / 3600 % 24)
        .arg(seconds / 60 % 60)
        .arg(seconds % 60);
}
