/*
 * Defines the data module's datasets and wires its components together. The functions at the top
 * describe each dataset's SQL or provider, parameters and fields, and the constructor hands them
 * to the members. It then adds the filters, the error list's fields and the log buffer's caching,
 * and connects the queries to DBGnLibre. InicLog later calls connectQueries again to move them to
 * the caller's database.
 */
#include "UGnLibre.h"

#include <QCoreApplication>
#include <QFileInfo>

// A QPointer turns null by itself when the module is destroyed, so users can test it.
QPointer<TDtmGnLibre> DtmGnLibre;

namespace {

using namespace fields;

// Places

DataSetDef countries()
{
    return {.sql = {"select * from gn_paise"},
            .fields = {smallint("cod_pais").labelled("Pais"), text("nom_pais", 40).labelled("Nombre Pais"),
                       text("abr_pais", 8), integer("ind_pais"), smallint("cod_mone"), text("act_usua", 8),
                       dateTime("act_hora"), text("act_esta", 1)}};
}

DataSetDef departments()
{
    // Departments and municipalities share one table. A row with municipality 0 stands for the
    // department, which is why its name comes from nom_mpio.
    return {.sql = {"select  cod_pais,cod_dpto,nom_mpio from gn_divip where  cod_mpio =  0"},
            .fields = {smallint("cod_dpto"), text("nom_mpio", 30).labelled("Nombre Departamento"),
                       smallint("cod_pais")}};
}

DataSetDef municipalities()
{
    // Locality 0 marks the municipality's own row; without that condition its localities would be
    // listed as well.
    return {
        .sql =
            {"select   cod_pais,cod_dpto,cod_mpio,nom_mpio from gn_divip where   cod_mpio  >  0 and cod_loca = 0"},
        .fields = {smallint("cod_pais"), smallint("cod_dpto"), smallint("cod_mpio"), text("nom_mpio", 30)}};
}

DataSetDef localities()
{
    return {.sql = {"select cod_pais,cod_dpto,cod_mpio,cod_loca,nom_mpio from gn_divip where cod_loca > 0"}};
}

auto aboveZero(const char *code)
{
    // The lambda keeps only the pointer, so the column name must outlive the filter. The string
    // literals passed by the constructor do.
    return [code](const TDataSet &row) { return row[code].asInteger() > 0; };
}

// The server log

FieldDefs logRowFields()
{
    // Shared by logRows and logBuffer, so a change here affects both the direct query and the
    // buffer.
    return {text("ACT_USUA", 8).required(),
            dateTime("ACT_HORA").required(),
            fixedText("ACT_ESTA", 1).required(),
            smallint("COD_EMPR").required(),
            integer("RMT_LOGP").required(),
            fixedText("COD_USUA", 8).required(),
            fixedText("COD_PROG", 8).required(),
            dateTime("FEC_PROC").required(),
            integer("RMT_ERRO").required(),
            integer("RMT_THRD").required(),
            memo("TXT_ERRO")};
}

FieldDefs logKeyParams()
{
    // The names must match the key that writeDirectly builds, since the values are given by name.
    return {smallint("PSM_COD_EMPR"), integer("PIN_RMT_LOGP"), text("PST_COD_USUA"), text("PST_COD_PROG"),
            integer("PIN_RMT_THRD")};
}

DataSetDef sessionLog()
{
    return {.provider = "DtsPGnDloge",
            .params = {smallint("PSM_COD_EMPR"), integer("PIN_RMT_LOGP"), text("PST_COD_PROG")},
            .fields = {smallint("COD_EMPR").required(), integer("RMT_LOGP").required(),
                       fixedText("COD_USUA", 8).required(), fixedText("COD_PROG", 8).required(),
                       dateTime("FEC_PROC").required(), integer("RMT_ERRO").required(), memo("TXT_ERRO")}};
}

DataSetDef logRows()
{
    // The braces mark text meant for one kind of database. NOLOCK lets SQL Server read without
    // waiting for writers, so uncommitted rows may be seen.
    return {.sql = {"SELECT *", "FROM GN_DLOGE {IF MSSQL}WITH (NOLOCK){fi}", "WHERE COD_EMPR = :PSM_COD_EMPR",
                    "  AND RMT_LOGP = :PIN_RMT_LOGP",
                    "  AND UPPER(LTRIM(RTRIM(COD_USUA))) = UPPER(RTRIM(LTRIM(:PST_COD_USUA)))",
                    "  AND UPPER(LTRIM(RTRIM(COD_PROG))) = UPPER(RTRIM(LTRIM(:PST_COD_PROG)))",
                    "  AND RMT_THRD = :PIN_RMT_THRD"},
            .params = logKeyParams(),
            .fields = logRowFields()};
}

DataSetDef logAppend()
{
    FieldDefs params = logKeyParams();
    params.insert(params.end(), {text("PST_TXT_ERRO"), dateTime("PDT_FEC_PROC")});
    // Each database's section ends in its own operator, so that the shared parameter after them
    // completes either expression. InicLog replaces this statement with the one from
    // appendStatement, which does not compare FEC_PROC.
    return {.sql = {"UPDATE GN_DLOGE", "SET",
                    "TXT_ERRO = {IF MSSQL}CAST(TXT_ERRO AS NVARCHAR(MAX)) +CHAR(13)+CHAR(10) + {fi}",
                    "           {IF ORA}TXT_ERRO || CHR(13)||CHR(10) || {fi} :PST_TXT_ERRO",
                    "WHERE (COD_EMPR = :PSM_COD_EMPR)", "  AND (RMT_LOGP = :PIN_RMT_LOGP)",
                    "  AND (UPPER (COD_USUA) LIKE UPPER (:PST_COD_USUA))",
                    "  AND (UPPER (COD_PROG) LIKE UPPER (:PST_COD_PROG))", "  AND (FEC_PROC = :PDT_FEC_PROC)",
                    "  AND (RMT_THRD = :PIN_RMT_THRD)"},
            .params = params};
}

DataSetDef programLookup()
{
    return {.sql = {"SELECT COD_PROG", "FROM GN_PROGR", "WHERE UPPER (COD_PROG) = UPPER (:PSTCODPROG)"},
            .params = {text("PSTCODPROG")},
            .fields = {fixedText("COD_PROG", 8).required()}};
}

DataSetDef logCount()
{
    // writeDirectly reads the result by the alias CONTEO, and takes any count above zero as a row
    // to extend.
    return {.sql = {"SELECT COUNT(COD_EMPR) AS CONTEO", "FROM GN_DLOGE", "WHERE COD_EMPR = :PSM_COD_EMPR",
                    "  AND RMT_LOGP = :PIN_RMT_LOGP", "  AND UPPER(RTRIM(COD_USUA)) = UPPER(:PST_COD_USUA)",
                    "  AND UPPER(RTRIM(COD_PROG)) = UPPER(:PST_COD_PROG)", "  AND RMT_THRD = :PIN_RMT_THRD"},
            .params = logKeyParams()};
}

DataSetDef logBuffer()
{
    // The condition is never true: the query supplies the columns for new rows without loading the
    // log.
    return {.sql = {"SELECT ACT_USUA, ACT_HORA, ACT_ESTA,", "COD_EMPR, RMT_LOGP, COD_USUA,",
                    "COD_PROG, FEC_PROC, RMT_ERRO,", "RMT_THRD, TXT_ERRO", "FROM GN_DLOGE", "WHERE 1 = 0"},
            .fields = logRowFields()};
}

} // namespace

TDtmGnLibre::TDtmGnLibre(QObject &owner)
    : TDataModule(&owner, "DtmGnLibre"), QryPais(this, "QryPais", countries()),
      QryDpto(this, "QryDpto", departments()), QryMpio(this, "QryMpio", municipalities()),
      QryLoca(this, "QryLoca", localities()), QryGnDloge(this, "QryGnDloge", sessionLog()),
      QryInsGnDloge(this, "QryInsGnDloge", logRows()), QryUpdGnDloge(this, "QryUpdGnDloge", logAppend()),
      QryGnProgr(this, "QryGnProgr", programLookup()), QryGnDlogeCount(this, "QryGnDlogeCount", logCount())
{
    // These filters drop rows whose own code is zero or less, in addition to the conditions in the
    // SQL.
    QryPais.filter = aboveZero("cod_pais");
    QryDpto.filter = aboveZero("cod_dpto");
    QryMpio.filter = aboveZero("cod_mpio");
    QryLoca.filter = aboveZero("cod_loca");

    CdsRptErrores.addField(text("TXT_ERRO", logLineLength));
    CdsRptErrorAux.addField(memo("TEX_EROR"));
    RptErrores.onGetValue = [this](const QString &name, Variant &value) { RptErroresGetValue(name, value); };

    // Unlike the SQuery members, the buffer was built without a definition, so it must get its
    // fields here before RMT_ERRO can be configured.
    defineDataSet(QryInsGnDlogeCache, logBuffer());
    // The starting assumption is a database that numbers the rows; InicLogCache sets this again
    // for the actual connection.
    QryInsGnDlogeCache["RMT_ERRO"].setAutoIncrement(true);
    // Posted rows wait in memory until AplicarLogCache sends them.
    QryInsGnDlogeCache.cacheUpdatesFor(
        {"GN_DLOGE", {"COD_EMPR", "RMT_LOGP", "COD_USUA", "COD_PROG", "RMT_THRD"}});

    DBGnLibre.afterConnect = [this] { DBGnLibreAfterConnect(); };
    // The queries are found through children(), so this has to run after the members are
    // constructed.
    connectQueries(DBGnLibre);
    // QryTemporal is an SQuery too and has just been connected, so its connection is taken away
    // again. A later connectQueries gives it one once more.
    QryTemporal.setConnection(nullptr);
    QryInsGnDlogeCache.setConnection(&DBGnLibre);
}

/// Every SQuery of the data module; the log's buffer is not one.
void TDtmGnLibre::connectQueries(SDatabase &database)
{
    // Only direct children are visited, so a query must have the module as its parent to be
    // connected here.
    for (QObject *component : children()) {
        if (auto *query = dynamic_cast<SQuery *>(component))
            query->setConnection(&database);
    }
}

QString TDtmGnLibre::defaultProgramCode()
{
    // A program file called Nomina.EXE gives "Nomina", which InicLog then looks up in the program
    // master.
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().remove(".exe", Qt::CaseInsensitive);
}
