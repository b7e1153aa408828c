/*
 * Gathers the error lines of a process in `CdsRptErrores`. `InicLog` comes first, since it creates
 * that data set and `addToList` only appends to it. The two methods that record a message also
 * raise `gBoIndErro`, strip driver prefixes and trim the text.
 */
#include "UGnLibre.h"

#include "runtime/NumberFormat.h"
#include "runtime/Text.h"

void TDtmGnLibre::InicLog()
{
    gBoCacheLogErrores = false;
    gBoIndErro = false;
    // Created once and emptied at each start, so a second process does not show the lines of the
    // first.
    if (!CdsRptErrores.active())
        CdsRptErrores.createDataSet();
    CdsRptErrores.emptyDataSet();
}

// The flag is set first: a line that cannot be stored must not make a failed process look clean.

void TDtmGnLibre::GrabarLogCli(const Variant &pVaCodigo, const QString &pStMenErro)
{
    gBoIndErro = true;
    addToList(codeTag(pVaCodigo) + trim(LimpiarMensajeError(pStMenErro)));
}

void TDtmGnLibre::GrabarLogQ2Cli(const QString &pStMenErro)
{
    gBoIndErro = true;
    addToList(trim(LimpiarMensajeError(pStMenErro)));
}

// Lines are taken over as they stand, without stripping, and `gBoIndErro` is left as it was.
void TDtmGnLibre::CopiarErrores(const QString &pStErrores)
{
    CdsRptErrorAux.loadXml(pStErrores);
    for (CdsRptErrorAux.first(); !CdsRptErrorAux.eof(); CdsRptErrorAux.next())
        addToList(CdsRptErrorAux["TEX_EROR"].asString());
}

void TDtmGnLibre::CerrarLog(TDateTime /*pDtHorInic*/, TDateTime &pDtHorFina) const
{
    pDtHorFina = now();
}

void TDtmGnLibre::GrabarTitulo(const QString &pStMenErro)
{
    gTxArcErro.writeLine(pStMenErro + u' ');
}

bool TDtmGnLibre::EsNumero(const Variant &pVrNumero) const
{
    try {
        pVrNumero.toDouble();
        return true;
    } catch (const Exception &) {
        return false;
    }
}

QString TDtmGnLibre::LimpiarMensajeError(QString message) const
{
    // Removed wherever they occur and in any letter case, not just at the start: "[Microsoft][SQL
    // Server]Invalid dbo.X" becomes "Invalid X".
    for (const char *prefix : {"[Phys]", "[ODBC]", "[Microsoft]", "[SQL Server Native Client 10.0]",
                               "[SQL Server Native Client 11.0]", "[SQL Server Native Client 12.0]",
                               "[SQL Server]", "dbo.", "[Firedac]"})
        message.replace(QLatin1String(prefix), QString(), Qt::CaseInsensitive);
    return message;
}

QString TDtmGnLibre::codeTag(const Variant &code) const
{
    // A code that converts to a number is written without decimals, 15.0 as 15; others keep their
    // text. The bold marks are for the report, whose line item is of the kind `Markup`.
    return "<b>" + (EsNumero(code) ? formatFloat("0", code.toDouble()) : code.toString()) + ":</b>  ";
}

/// The field cuts the line to its size.
void TDtmGnLibre::addToList(const QString &line)
{
    CdsRptErrores.append();
    CdsRptErrores["TXT_ERRO"].set(line);
    CdsRptErrores.post();
}
