/*
 * Turns a text file into a report with one detail band per line, then prints or previews it.
 * EvaAudi fills in the captions, opens the company's data and asks pagesOf for the pages. While
 * the report is prepared it calls back into the form: one handler opens the file and the other
 * supplies a line at a time. The file's name and the open file are shared between these steps as
 * members, so one form makes one report at a time.
 */
#include "URERRLQ2.h"

#include "report/Printing.h"
#include "report/ReportPreview.h"
#include "runtime/FormatSettings.h"
#include "runtime/Text.h"
#include "ui/Application.h"

namespace {

// Describes the page as data. Other code finds items by the names given here, as setCaption does
// with QRLTexto, so a name has to change in both places. The four numbers are left, top, width and
// height; the footer's boxes adjoin, so widening one means moving those after it: 3.2 + 20.9 =
// 24.1 is where the second begins.
ReportTemplate textFileTemplate()
{
    using enum ReportItem::Kind;
    using enum ReportItem::Fit;
    const ReportFont company{"Times New Roman", 11, true};
    const ReportFont heading{"Times New Roman", 9, true};
    const ReportFont stamp{"Arial", 7};
    const ReportFont body{"Arial", 10};
    const ReportFont footer{"Courier New", 9};

    // clang-format off
    return {
        .header = {"QRBCabeza", 26.2, {
            {"DBImage2",    Picture,    R"(QryEmpresa."bmp_repo")",   {  2.1,  1.1,  25.4, 19.6}},
            {"QRDBEmpresa", Expression, R"([QryEmpresa."nom_empr"])", { 31.2,  1.1, 136.0,  5.3}, company, Grows},
            {"QRLNit",      Label,      "NIT:",                       { 31.2,  6.9,   7.7,  4.5}, heading, Yields},
            {"QRDBNit",     Expression, R"([QryEmpresa."nit_empr"])", { 38.9,  6.9, 128.3,  4.5}, heading, Yields},
            {"QRSysData3",  Label,      "",                           { 31.2, 12.2, 136.0,  4.5}, heading, Yields},
            {"QRLDesc",     Label,      "Descripcion Informe    ",    { 31.2, 17.5, 136.0,  4.5}, heading, Yields},
            {{},            Label,      "Página",                     {168.8,  2.1,  11.6,  3.2}, stamp},
            {{},            Label,      "Fecha",                      {168.8,  5.3,  11.6,  3.2}, stamp},
            {{},            Label,      "Hora       ",                {168.8,  8.5,  11.6,  3.2}, stamp},
            {"QRSysData1",  Expression, "[PAGE#]",                    {180.4,  2.1,  15.5,  3.2}, stamp},
            {"QRSysData2",  Expression, "[DATE]",                     {180.4,  5.3,  15.5,  3.2}, stamp},
            {"QRSysData4",  Expression, "[TIME]",                     {180.4,  8.5,  15.5,  3.2}, stamp},
        }},
        .details = {{"QRBndDetalles", 5.3, {
            {"QRLTexto", Label, "", {3.4, 0, 190.8, 5.3}, body, Grows, Qt::AlignVCenter},
        }}},
        .footer = {"QRBPie", 8.7, {
            {"QRLVemlor",       Label, "Vemlor :  ",      {  3.2, 3.2, 20.9, 4}, footer},
            {"QRLNomProg",      Label, "Programa ",       { 24.1, 3.2, 41.3, 4}, footer},
            {"QRLUsuario",      Label, "Usuario :",       { 65.4, 3.2, 19.5, 4}, footer},
            {"QRLNomUsua",      Label, "Nombre Usuario",  { 84.9, 3.2, 42.1, 4}, footer},
            {"QRLFormatoFecha", Label, "Formato Fecha :", {127.0, 3.2, 30.2, 4}, footer},
            {"QRLForFecha",     Label, "Formato Fecha",   {157.2, 3.2, 38.7, 4}, footer},
        }},
    };
    // clang-format on
}

} // namespace

// The report is built with the address of companyLink, which the class declares before it, so that
// the link already exists at that point.
TFrmRptErr::TFrmRptErr(QObject &owner, const QString &name)
    : TForm(owner, name),
      QryEmpresa(this, "QryEmpresa",
                 {.sql = {" select nom_empr,nit_empr,bmp_repo from gn_empre  where  cod_empr = :CODEMPR "}}),
      QCKReporte(textFileTemplate(), {&companyLink})
{
    setWindowTitle(name);
    resize(861, 494);
    // Both handlers run inside prepare, called from pagesOf, and capture this form, which owns the
    // report.
    QCKReporte.onBeforePrint = [this] { QCKReporteBeforePrint(); };
    QCKReporte.onNeedData = [this](bool &moreData) { QCKReporteNeedData(moreData); };
    connect(this, &TForm::closed, this, &TFrmRptErr::FormClose);
    // Needs the layout to be built already, since it changes texts in it.
    FormCreate();
}

// Works on `FrmRep` alone; the object it is called on lends nothing but the method.
bool TFrmRptErr::EvaAudi(SDCOMConnection &DComConnection, TFrmRptErr &FrmRep, const QString &pStArch,
                         const QString &CodiUsua, const QString &Nombprog, bool /*Audi*/,
                         const QString &Tipo) const
{
    // The captions and the company's data have to be in place before pagesOf, which builds the
    // finished pages from them.
    FrmRep.setCaption("QRLForFecha", formatSettings().shortDateFormat());
    FrmRep.setCaption("QRLNomUsua", CodiUsua);
    FrmRep.setCaption("QRLNomProg", Nombprog);
    FrmRep.openCompany(DComConnection);

    Pages pages = FrmRep.pagesOf(pStArch);
    // The comparison is exact, so a lower-case letter leads to the preview.
    if (Tipo == u"R" || Tipo == u"B")
        printPages(pages, *defaultPrinter());
    else
        ReportPreview(std::move(pages), ReportPreview::Zoom::WholePage).exec();
    return true;
}

void TFrmRptErr::FormCreate()
{
    setCaption("QRSysData3", {});
    setCaption("QRLDesc", "Reporte de Errores");
}

void TFrmRptErr::FormClose()
{
    unsetCursor();
    application().processMessages();
}

// Relies on pagesOf having stored the file's name before it starts the report.
void TFrmRptErr::QCKReporteBeforePrint()
{
    m_file.open(m_fileName, TextFile::Mode::Read);
}

void TFrmRptErr::QCKReporteNeedData(bool &MoreData)
{
    // The end is tested before reading, so an empty file yields no detail line. A file of two
    // lines answers true twice and then false.
    MoreData = !m_file.atEnd();
    if (MoreData)
        setCaption("QRLTexto", trim(m_file.readLine()));
}

void TFrmRptErr::openCompany(SDCOMConnection &connection)
{
    // Both datasets need the connection, because the search for the default company below may use
    // the second.
    for (SClientDataSet *dataSet : {&QryEmpresa, &qryTemp}) {
        dataSet->remoteServer = &connection;
        dataSet->providerName = "DtsPTemporal";
    }
    // The tag holds the session's company. Zero counts as none chosen, and the company marked as
    // default takes its place.
    QryEmpresa.reopen({{"CODEMPR", application().tag != 0 ? application().tag : defaultCompany()}});
}

qint32 TFrmRptErr::defaultCompany()
{
    qryTemp.setCommandText(" select cod_empr from gn_empre where emp_defa = 'S' ");
    qryTemp.reopen();
    // The value is taken out before the dataset is closed.
    const Variant company = qryTemp["cod_empr"].value();
    qryTemp.close();
    // Raises here, so that no report goes out under an empty header.
    if (company.isNull())
        throw EConvertError("No hay una empresa marcada como predeterminada.");
    return company.toInteger();
}

// Runs the report over the file and closes the file on success and on failure alike, so that the
// form can open another afterwards. The failure itself goes on to the caller.
Pages TFrmRptErr::pagesOf(const QString &fileName)
{
    m_fileName = fileName;
    try {
        Pages pages = QCKReporte.prepare();
        m_file.close();
        return pages;
    } catch (const std::exception &) {
        m_file.close();
        throw;
    }
}

// Changes the layout itself, so the text lasts until it is set again, also for later reports of
// the same form.
void TFrmRptErr::setCaption(const QString &label, const QString &text)
{
    QCKReporte.layout.item(label).text = text;
}
