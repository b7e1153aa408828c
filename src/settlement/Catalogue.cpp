// Every dataset of the settlement: its provider, its statement, its parameters and its persistent fields.

#include "DNmZefto.h"

namespace {

using namespace fields;

// The wide rows. Each names its fields once, and its select list is derived from them.

// clang-format off
FieldDefs legFields() { return {
    fixedText("ACT_USUA", 8), dateTime("ACT_HORA"), fixedText("ACT_ESTA", 1), smallint("COD_EMPR"),
    real("COD_EMPL"), fixedText("NRO_CONT", 12), integer("SEC_CONC"), integer("SEC_DESP"),
    smallint("COD_PAIO"), smallint("COD_DEPO"), smallint("COD_MPIO"), smallint("COD_PAID"),
    smallint("COD_DEPD"), smallint("COD_MPID"), dateTime("FEC_INIC"), dateTime("FEC_FINA"),
    fixedText("TIP_TRAN", 1), real("KIL_METR"),
};}

// The row that carries a settlement's results back to NM_VICAP. requestResults() derives its
// select list from it, so a field added here is also read from the table. COD_EMPR, COD_EMPL,
// NRO_CONT and SEC_CONC have to stay, because the server's writer for this provider is built with
// those four as its key. COD_RANG is a real here but a smallint in requestFields().
FieldDefs resultFields() { return {
    fixedText("ACT_USUA", 8).required(), dateTime("ACT_HORA").required(), fixedText("ACT_ESTA", 1).required(),
    smallint("COD_EMPR").required(), real("COD_EMPL").required(), fixedText("NRO_CONT", 12).required(),
    integer("SEC_CONC").required(), fixedText("IND_LEGA", 1), real("VIA_DIAR").required(),
    real("VAL_ANTI").required(), real("TOT_VIAT").required(), real("SAL_LEGA"), real("VAL_VITR"),
    real("VAL_VIAE"), fixedText("NOV_GENE", 1).required(), real("COD_RANG"), real("NUM_DIAS").required(),
    real("VIA_DOLA").required(), real("TOT_DOLA").required(), fixedText("TIP_ESCA", 1),
    smallint("COD_ESCA"), smallint("COD_RANK"),
};}

// Describes what SELECT * brings from NM_DERAN in salaryBands(), so unlike the lists that feed
// selectList() it does not shape the statement. The names must therefore match the table's own
// columns. COD_EMPR and COD_RANG are reals here, while the parameters that filter on them are
// smallints.
FieldDefs bandFields() { return {
    real("COD_EMPR").required(), real("COD_RANG").required(), real("NRO_REGI").required(),
    real("VAL_INIC").required(), real("VAL_FINA").required(), real("VAL_RANG"), real("POR_RANG"),
    text("ACT_USUA", 8).required(), dateTime("ACT_HORA").required(), text("ACT_ESTA", 8).required(),
};}

// Matches, name for name and in the same order, the ten columns of the statement that the server
// holds for DtsPBpHiinc. Since increments() sends no statement of its own, a field added here
// needs its column added in NmZeftoServer as well.
FieldDefs incrementFields() { return {
    fixedText("ACT_USUA", 8).required(), dateTime("ACT_HORA").required(), fixedText("ACT_ESTA", 1).required(),
    smallint("COD_EMPR").required(), fixedText("TIP_INCR", 3).required(), dateTime("FEC_INCR").required(),
    real("VAL_INCR").required(), fixedText("NRO_RESO", 12), dateTime("FEC_RESO"), integer("CAS_CONT"),
};}

// Read whole, though accumulate() takes only CON_VIAT from it, as both COD_CONC and COD_ACUM of
// the payroll row. That column is not marked required, and a null in it is read as 0 there.
FieldDefs scaleFields() { return {
    smallint("COD_EMPR").required(), smallint("COD_ESCA").required(), fixedText("NOM_ESCA", 40).required(),
    fixedText("TIP_ESCA", 1).required(), fixedText("NUM_RESO", 12), dateTime("FEC_RESO"),
    fixedText("TIP_VALI", 1).required(), smallint("COD_RANG").required(), smallint("COD_RANI").required(),
    real("POR_NPER").required(), real("POR_REGR").required(), real("POR_CAMP").required(),
    smallint("CON_ANTI"), smallint("CON_VIAT"), fixedText("DES_ESCA", 255).required(), smallint("CON_GAST"),
    real("POR_PERN"), fixedText("AGR_SUEB", 1), fixedText("AGR_CFI1", 1), fixedText("AGR_CFI2", 1),
    fixedText("AGR_CFI3", 1), integer("COD_VICA"), integer("CAS_CONT"), fixedText("VAL_MODI", 1),
};}

// copyRequest() takes the payroll row's amounts, dates and organisation codes from these fields by
// name, so removing one that it reads breaks the posting. NUM_DIAS is a real: accumulate() keeps
// its fraction in NUM_DIAS and CAN_ACUM, but stores it as an integer in NUM_CUOT.
FieldDefs requestFields() { return {
    smallint("COD_ESCA").required(), smallint("COD_EMPR").required(), real("COD_EMPL").required(),
    fixedText("NRO_CONT", 12).required(), integer("SEC_CONC").required(), fixedText("TIP_VALI", 1).required(),
    fixedText("COD_CARG", 6).required(), fixedText("COD_NIVE", 2).required(), real("SUE_BASI").required(),
    smallint("COD_CCOS").required(), smallint("COD_ARBO").required(), fixedText("IDE_ARBO", 2).required(),
    integer("COD_NIV1").required(), integer("COD_NIV2").required(), integer("COD_NIV3").required(),
    integer("COD_NIV4").required(), integer("COD_NIV5").required(), integer("COD_NIV6").required(),
    integer("COD_NIV7").required(), integer("RMT_NIVE").required(), smallint("COD_ESCA_1").required(),
    dateTime("FEC_INIC").required(), dateTime("FEC_FINA").required(), real("NUM_DIAS").required(),
    fixedText("CIU_ORIG", 30), fixedText("CIU_DEST", 60), real("DIA_PERN").required(),
    real("DIA_NPER").required(), real("DIA_REGR").required(), fixedText("UTI_CAMP", 1).required(),
    dateTime("FEC_PAGO").required(), real("VAL_ANTI").required(), real("VIA_DIAR").required(),
    real("TOT_VIAT").required(), real("VIA_DOLA").required(), real("TOT_DOLA").required(),
    real("PAS_AERE").required(), fixedText("CLA_PASA", 15), fixedText("NUM_FACT", 12),
    real("TRA_TERR").required(), integer("CDP_COMI"), real("VAL_PEAJ").required(), integer("CDP_PEAJ"),
    real("VAL_COMB").required(), integer("CDP_COMB"), real("VAL_OTRO").required(), integer("CDP_OTRO"),
    fixedText("AGE_VIAJ", 20), fixedText("NUM_RESO", 12), dateTime("FEC_RESO"), dateTime("FEC_LEGA"),
    real("COD_AUTO"), fixedText("NOV_GENE", 1).required(), memo("DES_COMI"), real("VAL_GAST"),
    smallint("COD_ESTA"), smallint("COD_ESTS"), real("COD_RESP"), smallint("COD_SOLI").required(),
    fixedText("TIP_SOLI", 1), dateTime("FEC_SOLI"), fixedText("UTI_PASA", 1), fixedText("TIP_PASA", 1),
    fixedText("UTI_HOTE", 1), fixedText("NOM_HOTE", 50), fixedText("DIR_HOTE", 50), fixedText("TEL_HOTE", 50),
    dateTime("FEC_AHOT"), dateTime("FEC_PHOT"), real("VAL_HOSP"), real("VAL_LEGA"), real("SAL_LEGA"),
    real("VAL_DESA"), real("VAL_ALMU"), real("VAL_COMI"), real("VAL_ALIM"), real("VAL_HOTE"),
    fixedText("MOT_VIAT", 1), real("LEG_HOSP"), real("LEG_ALIM"), fixedText("IND_LEGA", 1),
    fixedText("TIP_ESCA", 1), integer("ANT_CONT"), text("NUM_CONV", 50), smallint("COD_RANG"),
    smallint("COD_RANK"), real("VAL_VITR"), real("VAL_VIAE"), fixedText("EST_VICA", 1), integer("CAS_CONT"),
    fixedText("REQ_TIQU", 1), fixedText("TIP_VIAP", 1).required(),
};}

// accumulate() uses four of these: TIP_SALA, COD_TNOM, COD_CENP and COD_GPRO, the last of which
// also finds the pay periods. COD_ESCA is a text of five characters here, whereas in the request
// and scale rows it is a smallint, so the two cannot stand in for each other.
FieldDefs contractFields() { return {
    smallint("COD_EMPR").required(), real("COD_EMPL").required(), fixedText("NRO_CONT", 12).required(),
    fixedText("TIP_CONT", 1), fixedText("TIP_REMU", 1), real("POR_REMU"), fixedText("MAN_TURN", 1),
    fixedText("ROT_TURN", 1), smallint("COD_TURN"), smallint("COD_GTUR"), fixedText("TIP_SALA", 1),
    dateTime("FEC_CONT"), dateTime("FEC_INGR"), dateTime("FEC_VENC"), fixedText("TIP_RETE", 1),
    fixedText("IND_SIND", 1), fixedText("COD_CARG", 6), fixedText("COD_ESCA", 5), smallint("COD_CENP"),
    smallint("COD_CCOS"), fixedText("FOR_PAGO", 1), fixedText("MAR_TARJ", 1), fixedText("IND_ACTI", 1),
    dateTime("FEC_NOMB"), text("RES_NOMB", 20), dateTime("FEC_POSE"), text("RES_POSE", 20),
    fixedText("COD_MDEJ", 5), fixedText("RES_DEJA", 10), dateTime("FEC_DEJA"), smallint("COD_TNOM"),
    smallint("COD_GPRO"), fixedText("TIP_PENS", 1), fixedText("REG_CESA", 1), dateTime("FEC_CESA"),
    dateTime("FEC_VACA"), dateTime("FEC_ANTI"), real("SUE_BASI"), dateTime("FEC_SUEL"), real("SUE_ANTE"),
    real("CON_FIJ1"), dateTime("FEC_FIJ1"), real("ANT_FIJ1"), real("CON_FIJ2"), dateTime("FEC_FIJ2"),
    real("ANT_FIJ2"), real("CON_FIJ3"), dateTime("FEC_FIJ3"), real("ANT_FIJ3"), smallint("COD_ARBO"),
    fixedText("IDE_ARBO", 2), integer("COD_NIV1"), integer("COD_NIV2"), integer("COD_NIV3"),
    integer("COD_NIV4"), integer("COD_NIV5"), integer("COD_NIV6"), integer("COD_NIV7"), integer("RMT_NIVE"),
    fixedText("OBS_ERVA", 120), fixedText("ACT_USUA", 8).required(), dateTime("ACT_HORA").required(),
    fixedText("ACT_ESTA", 1).required(), integer("RMT_IMAG"), integer("COD_AREA"), text("FOL_CONT", 20),
    fixedText("COM_FLEX", 1), real("VAL_COMP"), real("COD_FREP"), dateTime("FEC_RESO"), smallint("PEN_TIPO"),
    smallint("COD_PENS"), fixedText("PEN_COMP", 1), fixedText("EST_PENS", 1), fixedText("TIP_COTI", 1),
    smallint("CSR_PAMP"), integer("RMT_PLAN"), integer("CAS_CONT").required(), real("POR_RUAF"),
    dateTime("FEC_REVI"), text("COD_CARE", 6), smallint("DIA_CONF"), smallint("MOD_PENS"),
    text("OBS_ERV2", 255), integer("ARB_SUCU"), text("ARB_CSUC", 15), integer("ARB_PROY"),
    text("ARB_CPRO", 15), integer("ARB_AREA"), text("ARB_CARE", 15), dateTime("FEC_NOVE"),
    fixedText("REG_SALA", 1), fixedText("SUS_PATR", 1), text("TIP_VILA", 6), fixedText("TIP_CNFJ", 1),
    fixedText("EXN_NOCP", 1), dateTime("FEC_PPRU"), dateTime("FEC_NOTR"), fixedText("CLA_CATE", 1),
};}

// Serves both as the select list of accumulations() and as the shape of the row that accumulate()
// posts. That function clears the row and then gives each required field a value, with zeros for
// RMT_NOMI and NUM_DIAR. A field newly marked required needs a value set there too, since what is
// left alone, such as IND_PRO1 or STR_RES1, goes out as null.
FieldDefs accumulationFields() { return {
    smallint("COD_EMPR").required(), integer("RMT_NOMI").required(), real("COD_EMPL").required(),
    fixedText("NRO_CONT", 12).required(), fixedText("TIP_SALA", 1), smallint("COD_TNOM").required(),
    smallint("COD_CENP"), smallint("COD_CONC").required(), integer("SEC_CONC"),
    smallint("COD_ACUM").required(), smallint("NUM_CUOT"), fixedText("TIP_NOMI", 1),
    smallint("PER_ACUM").required(), smallint("MES_ACUM").required(), real("NUM_DIAS"),
    dateTime("FEC_ACUM").required(), dateTime("FEC_INIC").required(), dateTime("FEC_FINA").required(),
    real("CAN_ACUM"), real("VAL_ACUM").required(), real("VAL_TOTA").required(), real("NUM_DIAR").required(),
    real("VAL_REAL").required(), smallint("COD_ARBO"), fixedText("IDE_ARBO", 2), smallint("COD_CCOS"),
    integer("COD_NIV1"), integer("COD_NIV2"), integer("COD_NIV3"), integer("COD_NIV4"), integer("COD_NIV5"),
    integer("COD_NIV6"), integer("COD_NIV7"), integer("RMT_NIVE"), text("OBS_ERVA", 255),
    fixedText("ACT_USUA", 8).required(), dateTime("ACT_HORA").required(), fixedText("ACT_ESTA", 1).required(),
    fixedText("COD_CARG", 6), smallint("COD_GPRO"), real("COD_TERC"), fixedText("IND_PRO1", 1),
    fixedText("IND_PRO2", 1), fixedText("IND_PRO3", 1), fixedText("IND_PRO4", 1), fixedText("IND_PRO5", 1),
    fixedText("IND_PRO6", 1), fixedText("IND_PRO7", 1), fixedText("IND_PRO8", 1), fixedText("IND_PRO9", 1),
    fixedText("IND_PR10", 1), dateTime("FEC_RES1"), dateTime("FEC_RES2"), dateTime("FEC_RES3"),
    text("STR_RES1", 20), text("STR_RES2", 20), text("STR_RES3", 20), real("VAL_RES1"), real("VAL_RES2"),
    real("VAL_RES3"), fixedText("EST_LOGA", 1), integer("CAS_CONT"), text("IND_PR11", 1), text("IND_PR12", 1),
    text("IND_PR13", 1), text("IND_PR14", 1), text("IND_PR15", 1), text("STR_RES4", 20), text("STR_RES5", 20),
    text("STR_RES6", 20), text("STR_RES7", 20), text("STR_RES8", 20), real("VAL_RES4"), real("VAL_RES5"),
    real("VAL_RES6"), real("VAL_RES7"), real("VAL_RES8"), dateTime("FEC_RES4"), dateTime("FEC_RES5"),
    dateTime("FEC_RES6"), dateTime("FEC_RES7"), dateTime("FEC_RES8"),
};}
// clang-format on

/// A contract's key as parameters, each named `prefix` + its column, followed by `more`.
FieldDefs contractKey(const QString &prefix, const FieldDefs &more = {})
{
    FieldDefs key{smallint("COD_EMPR"), real("COD_EMPL"), text("NRO_CONT")};
    key.insert(key.end(), more.begin(), more.end());
    // Runs after the insertion, so the added parameters get the prefix too: "P_" with SEC_CONC
    // gives P_COD_EMPR, P_COD_EMPL, P_NRO_CONT and P_SEC_CONC. An empty prefix leaves the bare
    // column names, which is what statements with markers like :COD_EMPR need.
    for (FieldDef &param : key)
        param.name = prefix + param.name.toString();
    return key;
}

// The four columns that identify one request. The prefix has to agree with the markers in the
// statement: legs() and requestResults() use none, routeLegs() and wholeRequest() use "P_".
FieldDefs requestKey(const QString &prefix)
{
    return contractKey(prefix, {integer("SEC_CONC")});
}

// The request list and its names

/// The main window replaces the statement with its selection.
DataSetDef requestList()
{
    // Opening this provider makes the server check the tables in use and arms its second check for
    // the run that follows. The three calculated fields are no columns of NM_VICAP; they are
    // filled through onCalcFields, which the constructor sets. COD_EMPR is not among the fields,
    // so a row alone does not give the whole key of its request.
    return {.provider = "DtsPNmVicap",
            .sql = {"SELECT * FROM NM_VICAP", " WHERE NOV_GENE='N'"},
            .fields = {
                real("COD_EMPL").labelled("Identificación"),
                fixedText("NRO_CONT", 12).labelled("Nro. Contrato"),
                integer("SEC_CONC").labelled("Secuencia"),
                fixedText("COD_CARG", 6).labelled("Cargo"),
                smallint("COD_CCOS").labelled("Centro de Costo"),
                dateTime("FEC_INIC").labelled("Fecha Inicial"),
                dateTime("FEC_FINA").labelled("Fecha Final"),
                real("NUM_DIAS").labelled("Número días"),
                smallint("COD_ESCA").labelled("Escala"),
                text("DtfNomEmpl", 25).calculated().labelled("Nombre"),
                text("DtfApeEmpl", 50).calculated().labelled("Apellidos"),
                text("DtfNomCarg", 60).calculated().labelled("Descripción Cargo"),
                smallint("COD_RANG").labelled("Rango Terrestre"),
                smallint("COD_RANK").labelled("Rango Terrestre Kilometraje"),
            }};
}

// The parameters are spelled without inner underscores, PCODEMPR and PCODEMPL, unlike those of the
// other statements, and whoever opens the dataset must use these names. Company and employee
// together identify the row.
DataSetDef employeeName()
{
    return {.provider = "DtsPBiEmple",
            .sql = {"SELECT COD_EMPL,NOM_EMPL,APE_EMPL", "FROM BI_EMPLE", "WHERE COD_EMPR =:PCODEMPR",
                    "    AND  COD_EMPL  =:PCODEMPL"},
            .params = {smallint("PCODEMPR"), real("PCODEMPL")},
            .fields = {real("COD_EMPL"), fixedText("NOM_EMPL", 25), fixedText("APE_EMPL", 40)}};
}

// Follows the parameter spelling of employeeName(), but the code it looks up is a text, not a
// number.
DataSetDef jobName()
{
    return {.provider = "DtsPBicargo",
            .sql = {"SELECT COD_CARG,NOM_CARG", "FROM BI_CARGO", "WHERE COD_EMPR =:PCODEMPR",
                    "   AND   COD_CARG =:PCODCARG"},
            .params = {smallint("PCODEMPR"), text("PCODCARG")},
            .fields = {fixedText("COD_CARG", 6), fixedText("NOM_CARG", 40)}};
}

// The settlement base

DataSetDef contractSalary()
{
    // The provider matters here: the first reading through DtsPNmContr after a selection is what
    // makes the server check its tables again. basicSalary() reads the same column through
    // DtsPNmContr3, which does not trigger that check, so the two are not interchangeable.
    return {.provider = "DtsPNmContr",
            .sql = {"SELECT COD_EMPL,SUE_BASI FROM NM_CONTR", "WHERE COD_EMPR  =:COD_EMPR",
                    "     AND COD_EMPL   =:COD_EMPL", "     AND NRO_CONT  =:NRO_CONT"},
            .params = contractKey({}),
            .fields = {real("COD_EMPL"), real("SUE_BASI")}};
}

DataSetDef noveltySum()
{
    // A sum without GROUP BY gives one row even when nothing matches, and its value is then null.
    // An empty dataset is therefore no test for the absence of novelties. The alias gives the sum
    // the name that the field expects.
    return {.provider = "DtsPNmNoved",
            .sql = {"SELECT SUM(VAL_CUOT) VAL_CUOT FROM NM_NOVED", "WHERE COD_EMPR = :COD_EMPR",
                    "    AND  COD_EMPL = :COD_EMPL", "    AND  NRO_CONT = :NRO_CONT ",
                    "    AND  COD_CONC = :COD_CONC"},
            .params = contractKey({}, {smallint("COD_CONC")}),
            .fields = {real("VAL_CUOT")}};
}

DataSetDef standingInSum()
{
    // Rows in state P or V count whatever their date, those in state C only if they end at or
    // after the parameter. With FEC_TERM set to 10 March, a C row that ended on 9 March is left
    // out and one dated 10 March is added. When no row qualifies, the one row returned holds a
    // null. The marker :FEC_TERM shares its name with the column it is compared to.
    return {.provider = "DtsPNmPdjef",
            .sql = {"SELECT  SUM(SUE_VJEF)  AS  SUE_VJEF", "FROM NM_PDJEF", "    WHERE COD_EMPR = :COD_EMPR",
                    "    AND COD_EMPL = :COD_EMPL", "    AND NRO_CONT = :NRO_CONT  ",
                    "   AND ((EST_DESI  IN ('P','V')) OR   (EST_DESI ='C' AND FEC_TERM >= :FEC_TERM) )"},
            .params = contractKey({}, {dateTime("FEC_TERM")}),
            .fields = {real("SUE_VJEF")}};
}

// The legs

DataSetDef legs()
{
    // Brings the legs of one request, whatever their TIP_TRAN. There is no ORDER BY, so code that
    // needs the legs in a given sequence cannot rely on the order of the rows.
    return {.provider = "DtsPNmDvica",
            .sql = {"SELECT * FROM NM_DVICA", "WHERE COD_EMPR = :COD_EMPR", "   AND    COD_EMPL  = :COD_EMPL",
                    "   AND    NRO_CONT = :NRO_CONT", "   AND    SEC_CONC  = :SEC_CONC"},
            .params = requestKey({}),
            .fields = legFields()};
}

// The write-back

DataSetDef requestResults()
{
    // Among the datasets over NM_VICAP this is the one whose provider has a writer on the server;
    // the providers of requestList() and wholeRequest() only read. The server holds no statement
    // for it, so the SELECT below is what fills it before a change is made.
    return {.provider = "DtsPNmVicapUpt",
            .sql = {"SELECT " + selectList(resultFields()), "FROM NM_VICAP", "WHERE COD_EMPR=:COD_EMPR",
                    "  AND COD_EMPL=:COD_EMPL ", "  AND NRO_CONT=:NRO_CONT ", "  AND SEC_CONC=:SEC_CONC"},
            .params = requestKey({}),
            .fields = resultFields()};
}

DataSetDef routeLegs()
{
    // The same table and key as legs(), narrowed to TIP_TRAN 'T' and with prefixed parameters, so
    // the parameters of one do not fit the other. It declares no persistent fields. The rows come
    // in no promised order.
    return {.provider = "DtsPNmDvica2",
            .sql = {"SELECT * FROM NM_DVICA", "    WHERE COD_EMPR = :P_COD_EMPR",
                    "   AND    COD_EMPL = :P_COD_EMPL", "   AND    NRO_CONT = :P_NRO_CONT",
                    "   AND    SEC_CONC = :P_SEC_CONC", "   AND    TIP_TRAN = 'T'"},
            .params = requestKey("P_")};
}

DataSetDef scaleRange()
{
    // Fetches the one column COD_RANG, where wholeScale() reads the full row of the same scale.
    // The two have separate providers and datasets, so opening one leaves the rows of the other as
    // they are.
    return {.provider = "DtsPNmViesc2",
            .sql = {"SELECT COD_RANG FROM NM_VIESC ", " WHERE COD_EMPR = :P_COD_EMPR ",
                    "      AND COD_ESCA = :P_COD_ESCA "},
            .params = {smallint("P_COD_EMPR"), smallint("P_COD_ESCA")}};
}

DataSetDef basicSalary()
{
    // Takes the key with the "P_" prefix, unlike contractSalary(), and declares no persistent
    // fields.
    return {.provider = "DtsPNmContr3",
            .sql = {"SELECT SUE_BASI FROM NM_CONTR ", " WHERE COD_EMPR = :P_COD_EMPR",
                    "   AND COD_EMPL = :P_COD_EMPL ", "   AND NRO_CONT = :P_NRO_CONT "},
            .params = contractKey("P_")};
}

DataSetDef salaryBands()
{
    // Both limits are inclusive. With bands 0 to 1000 and 1000 to 2000, a salary of 1000 matches
    // both, and the ordering puts 0 to 1000 first; 1500 matches only the second. Where bands leave
    // a gap, as 0 to 999 and 1000 to 1999 do for 999.5, there is no row at all. P_SUE_BASI stands
    // twice in the statement but is declared once, as parameters go by name.
    return {.provider = "DtsPNmDeran",
            .sql = {"SELECT * FROM NM_DERAN ", "WHERE COD_EMPR = :P_COD_EMPR  ",
                    "  AND COD_RANG = :P_COD_RANG ", "  AND VAL_INIC <= :P_SUE_BASI",
                    "  AND VAL_FINA >= :P_SUE_BASI", "ORDER BY VAL_INIC ASC"},
            .params = {smallint("P_COD_EMPR"), smallint("P_COD_RANG"), real("P_SUE_BASI")},
            .fields = bandFields()};
}

DataSetDef landRangeType()
{
    // Has no statement because the server holds one for this provider, and would prefer it to any
    // sent. The parameter names must agree with the markers in that statement.
    return {.provider = "DtsPNmRanck",
            .params = {smallint("P_COD_EMPR"), smallint("P_COD_RANG")},
            .fields = {fixedText("TIP_RANG", 1)}};
}

DataSetDef increments()
{
    // The statement is held by the server, which sorts by FEC_INCR descending: the first row is
    // the company's latest increment, and moving on goes back in time. Nothing limits the rows by
    // date, so one dated in the future comes first.
    return {.provider = "DtsPBpHiinc", .params = {smallint("P_COD_EMPR")}, .fields = incrementFields()};
}

// The accumulation row

DataSetDef wholeScale()
{
    // The select list comes from the same function as the fields, so the two cannot drift apart.
    // accumulate() opens it with the scale carried by the request it was given.
    return {.provider = "DtsPNmViesc",
            .sql = {"SELECT " + selectList(scaleFields()) + " FROM NM_VIESC ",
                    " WHERE COD_EMPR = :P_COD_EMPR ", "   AND COD_ESCA = :P_COD_ESCA "},
            .params = {smallint("P_COD_EMPR"), smallint("P_COD_ESCA")},
            .fields = scaleFields()};
}

// accumulate() reopens this for each request, so that it posts the total as stored, and raises if
// the row is gone. COD_ESCA_1 is no column of the table, so without the replacement the statement
// would ask for a name that NM_VICAP lacks. The replacement keeps its place, so the select list
// still runs parallel to the fields.
DataSetDef wholeRequest()
{
    // The column COD_ESCA is selected twice, and comes the second time as the field COD_ESCA_1.
    return {.provider = "DtsPNmVicap2",
            .sql = {"SELECT " + selectList(requestFields()).replace("COD_ESCA_1", "COD_ESCA"),
                    "FROM NM_VICAP", "WHERE COD_EMPR = :P_COD_EMPR ", "     AND COD_EMPL = :P_COD_EMPL",
                    "     AND NRO_CONT = :P_NRO_CONT", "     AND SEC_CONC = :P_SEC_CONC"},
            .params = requestKey("P_"),
            .fields = requestFields()};
}

// Has to be opened before payPeriods(), whose P_COD_GPRO is taken from its COD_GPRO. accumulate()
// lets it be empty, unlike wholeRequest().
DataSetDef wholeContract()
{
    return {.provider = "DtsPNmContr2",
            .sql = {"SELECT " + selectList(contractFields()) + " FROM NM_CONTR",
                    "\t WHERE COD_EMPR = :P_COD_EMPR ", "\t   AND COD_EMPL = :P_COD_EMPL ",
                    "\t   AND NRO_CONT = :P_NRO_CONT "},
            .params = contractKey("P_"),
            .fields = contractFields()};
}

// Goes from the contract's group to its COD_PARE in NM_GPROT, and from there to NUM_PERI in
// NM_PARES, within one company. Both rows must exist for the join to give anything. accumulate()
// multiplies NUM_PERI by the month: with 2 periods a month, a date in March falls in period 6 and
// one in December in period 24.
DataSetDef payPeriods()
{
    return {.provider = "DtsPNmPares",
            .sql = {"SELECT A.COD_PARE, B.NUM_PERI FROM NM_GPROT A, NM_PARES B ",
                    "WHERE A.COD_EMPR = :P_COD_EMPR AND A.COD_GPRO = :P_COD_GPRO",
                    "  AND B.COD_EMPR = A.COD_EMPR AND B.COD_PARE = A.COD_PARE"},
            .params = {smallint("P_COD_EMPR"), smallint("P_COD_GPRO")},
            .fields = {smallint("COD_PARE"), smallint("NUM_PERI")}};
}

// Filters by company alone, so opening it with a real code would fetch all that company's rows.
// accumulate() passes -1 to get the columns without rows, then appends its own row and applies it
// through the provider's writer.
DataSetDef accumulations()
{
    return {
        .provider = "DtsPNmAcumu",
        .sql = {"SELECT " + selectList(accumulationFields()) + " FROM NM_ACUMU WHERE COD_EMPR = :P_COD_EMPR"},
        .params = {smallint("P_COD_EMPR")},
        .fields = accumulationFields()};
}

} // namespace

// Gives each dataset its name and its definition from above. Every provider named there must also
// be known to NmZeftoServer, which refuses other names. QryTemporal has a provider but no
// statement, fields or parameters: it needs a statement before it is opened, since the server
// holds none for DtsPTemporal and raises if it receives a blank one.
TDtmNmZefto::TDtmNmZefto(QObject &owner)
    : TDataModule(&owner, "DtmNmZefto"), QryNmVicap(this, "QryNmVicap", requestList()),
      QryBiEmple(this, "QryBiEmple", employeeName()), QryBicargo(this, "QryBicargo", jobName()),
      QryNmContr(this, "QryNmContr", contractSalary()), QryNmNoved(this, "QryNmNoved", noveltySum()),
      QryNmPdjef(this, "QryNmPdjef", standingInSum()), QryNmDvica(this, "QryNmDvica", legs()),
      QryTemporal(this, "QryTemporal", {.provider = "DtsPTemporal"}),
      QryNmVicapUpt(this, "QryNmVicapUpt", requestResults()), QryNmDvica2(this, "QryNmDvica2", routeLegs()),
      QryNmViesc2(this, "QryNmViesc2", scaleRange()), QryNmContr3(this, "QryNmContr3", basicSalary()),
      QryNmDeran(this, "QryNmDeran", salaryBands()), QryNmRanck(this, "QryNmRanck", landRangeType()),
      QryPBpHiinc(this, "QryPBpHiinc", increments()), QryNmViesc(this, "QryNmViesc", wholeScale()),
      QryNmVicap2(this, "QryNmVicap2", wholeRequest()), QryNmContr2(this, "QryNmContr2", wholeContract()),
      QryNmPares(this, "QryNmPares", payPeriods()), QryNmAcumu(this, "QryNmAcumu", accumulations())
{
    // Fills the calculated name fields of the request list. Capturing `this` is sound because the
    // dataset that keeps the callback is a member of the module and ends with it.
    QryNmVicap.onCalcFields = [this] { QryNmVicapCalcFields(); };
}
