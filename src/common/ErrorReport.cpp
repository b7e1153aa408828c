/*
 * Lays out the error report and shows it in a preview. Its lines come from two data sets, the list
 * gathered in this process and the log read from the server, each with its own detail band.
 * `GenerarRptError` connects the data before the report is prepared, and `RptErroresGetValue`
 * supplies the variables that header and footer name in brackets.
 */
#include "UGnLibre.h"

#include "report/ReportPreview.h"

ReportTemplate TDtmGnLibre::errorReportTemplate()
{
    using enum ReportItem::Kind;
    using enum ReportItem::Fit;
    const ReportFont company{.points = 10, .bold = true};
    const ReportFont heading{.points = 8, .bold = true};
    const ReportFont stamp{.points = 6, .bold = true};
    const ReportFont small{.points = 8};

    // Both bands are alike but for their data set, so each of the two must have a field
    // `TXT_ERRO`. For the first the expression reads [CdsRptErrores."TXT_ERRO"].
    const auto linesOf = [](const QString &link) {
        const QString field = "[" + link + R"(."TXT_ERRO"])";
        const ReportItem line{{},    Markup,          field, {0, 0, bandWidth, 5}, {.points = 9},
                              Grows, Qt::AlignVCenter};
        return ReportBand{
            .height = 5, .items = {line}, .link = link, .oddRowColor = QColor(0xE9, 0xE9, 0xE9)};
    };

    // clang-format off
    return {
        .header = {.height = 25, .items = {
            {{}, Picture,    R"(QryGnEmpre."BMP_REPO")",        {  0,  0,  40, 25}},
            {{}, Expression, R"([QryGnEmpre."NOM_EMPR"])",      { 40,  3, 120,  5}, company, Grows},
            {{}, Expression, R"(NIT: [QryGnEmpre."NIT_EMPR"])", {110,  8,  50,  4}, heading, Yields},
            {{}, Expression, "[gStTituloReporte]",              { 40, 12, 120,  4}, heading, Yields},
            {{}, Expression, "[gStRptDefinicion]",              { 40, 16, 120,  4}, heading, Yields},
            {{}, Expression, "Página: [PAGE#]",                 {170,  8,  26,  4}, stamp, Fixed, Qt::AlignVCenter},
            {{}, Expression, "Fecha: [DATE]",                   {170, 12,  26,  4}, stamp, Fixed, Qt::AlignVCenter},
            {{}, Expression, "Hora: [TIME]",                    {170, 16,  26,  4}, stamp, Fixed, Qt::AlignVCenter},
        }},
        .details = {linesOf("CdsRptErrores"), linesOf("QryGnDloge")},
        .footer = {.height = 4, .items = {
            {{}, Expression, "Vemlor: [gStNomProg]",  {  0, 0, 40, 4}, small, Fixed, Qt::AlignRight},
            {{}, Expression, "Usuario: [gStCodUsua]", { 60, 0, 50, 4}, small},
            {{}, Label,      "Vemlor by Brisel",      {110, 0, 50, 4}, small},
            {{}, Label,      "Morvell",               {160, 0, 36, 4}, {.points = 8, .italic = true}},
        }},
    };
    // clang-format on
}

void TDtmGnLibre::GenerarRptError(qint32 pInSessionID, SClientDataSet &pQryGnEmpre, bool /*pBoCliente*/)
{
    // Only a pointer is kept, so the caller's data set must live for as long as the report may
    // read it.
    frxDtsGnEmpre.dataSet = &pQryGnEmpre;
    // The log is read from the same server as the company's data, and the server has to be set
    // before the query is reopened.
    QryGnDloge.remoteServer = pQryGnEmpre.remoteServer;
    // The company is the server log's, and so is 0 in a process that never started that log.
    QryGnDloge.reopen({{"PSM_COD_EMPR", gSmCodigoEmpresa}, {"PIN_RMT_LOGP", pInSessionID}});
    ReportPreview(RptErrores.prepare(), ReportPreview::Zoom::ActualSize).exec();
}

// The names must match those in the template, letter for letter. `Value` stays untouched for any
// other name. `gStNomProg` is answered with the program's code, and a title of one single blank
// means none was given, so the default is printed; an empty title stays empty.
void TDtmGnLibre::RptErroresGetValue(const QString &VarName, Variant &Value) const
{
    if (VarName == u"gStCodUsua")
        Value = gStCodUsua;
    else if (VarName == u"gStNomProg")
        Value = gStCodProg;
    else if (VarName == u"gStTituloReporte")
        Value = gStTituloRpt == u" " ? "Reporte Errores" : gStTituloRpt;
    else if (VarName == u"gStRptDefinicion")
        Value = gStRptDefinicion;
}
