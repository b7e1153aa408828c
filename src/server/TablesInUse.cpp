/*
 * Lists the tables and columns on which a settlement rests, for the server to hand to its
 * connection before a selection and before the first contract reading that follows. Each entry
 * gives a table, then the columns that identify its rows, then the further columns that matter.
 * BI_EMPLE and BI_CARGO have no further columns, so the names read from them are not covered.
 */
#include "TablesInUse.h"

using namespace fields;

// A statement that comes to depend on another column needs it added here as well, or the check
// will not know of it.
std::vector<TableUse> tablesInUse()
{
    // Columns that recur are defined once, so that they have the same type in each table that
    // lists them. The company is part of every entry.
    const FieldDef company = smallint("COD_EMPR");
    const FieldDef employee = real("COD_EMPL");
    const FieldDef contract = fixedText("NRO_CONT", 12);
    const FieldDef sequence = integer("SEC_CONC");
    // A smallint here, although the datasets for salary bands and for results hold COD_RANG as a
    // real.
    const FieldDef range = smallint("COD_RANG");

    // clang-format off
    return {
        {"NM_VICAP", {company, employee, contract, sequence},
                     {fixedText("IND_LEGA", 1), dateTime("FEC_INIC"), dateTime("FEC_FINA"), dateTime("FEC_RESO"),
                      real("NUM_DIAS"), smallint("COD_ESCA"), fixedText("TIP_ESCA", 1), range, smallint("COD_RANK"),
                      fixedText("COD_CARG", 6), smallint("COD_CCOS"), smallint("COD_ARBO"), fixedText("IDE_ARBO", 2),
                      integer("COD_NIV1"), integer("COD_NIV2"), integer("COD_NIV3"), integer("COD_NIV4"),
                      integer("COD_NIV5"), integer("COD_NIV6"), integer("COD_NIV7"), integer("RMT_NIVE")}},
        {"NM_DVICA", {company, employee, contract, sequence},
                     {fixedText("TIP_TRAN", 1), real("KIL_METR"), smallint("COD_PAIO"), smallint("COD_DEPO"),
                      smallint("COD_MPIO"), smallint("COD_PAID"), smallint("COD_DEPD"), smallint("COD_MPID")}},

        {"BI_EMPLE", {company, employee}},
        {"BI_CARGO", {company, fixedText("COD_CARG", 6)}},
        {"NM_CONTR", {company, employee, contract},
                     {real("SUE_BASI"), fixedText("TIP_SALA", 1), smallint("COD_TNOM"), smallint("COD_CENP"),
                      smallint("COD_GPRO")}},
        {"NM_NOVED", {company, employee, contract, smallint("COD_CONC")}, {real("VAL_CUOT")}},
        {"NM_PDJEF", {company, employee, contract}, {fixedText("EST_DESI", 1), dateTime("FEC_TERM"), real("SUE_VJEF")}},
        {"NM_GPROT", {company, smallint("COD_GPRO")}, {smallint("COD_PARE")}},
        {"NM_PARES", {company, smallint("COD_PARE")}, {smallint("NUM_PERI")}},

        {"BP_HIINC", {company}, {dateTime("FEC_INCR"), real("VAL_INCR")}},
        {"NM_VIESC", {company, smallint("COD_ESCA")}, {range, smallint("CON_VIAT")}},
        {"NM_DERAN", {company, range}, {real("VAL_INIC"), real("VAL_FINA"), real("VAL_RANG"), real("POR_RANG")}},
        {"NM_RANCK", {company, range}, {fixedText("TIP_RANG", 1)}},
        {"NM_DRAXK", {company, range}, {real("VAL_INIC"), real("VAL_FINA"), real("VAL_RANG")}},
        {"NM_DRACK", {company, range, smallint("COD_PAII"), smallint("COD_DPTI"), smallint("COD_MPII"),
                      smallint("COD_PAIF"), smallint("COD_DPTF"), smallint("COD_MPIF")}, {real("VAL_TRAY")}},
    };
    // clang-format on
}
