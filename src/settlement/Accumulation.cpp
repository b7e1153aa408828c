#include "Accumulation.h"

#include "DNmZefto.h"
#include "runtime/DateFormat.h"

namespace {

/// No company has this code, so the dataset opens with its columns and no rows.
constexpr qint16 noCompany = -1;

/// Whose total it is, how much, and where in the organisation it is charged.
void copyRequest(TDataSet &row, const TDataSet &request)
{
    row["COD_EMPL"].set(request["COD_EMPL"].asFloat());
    row["NRO_CONT"].set(request["NRO_CONT"].asString());
    row["SEC_CONC"].set(request["SEC_CONC"].asInteger());
    row["FEC_INIC"].set(request["FEC_INIC"].asDateTime());
    row["FEC_FINA"].set(request["FEC_FINA"].asDateTime());
    row["NUM_CUOT"].set(request["NUM_DIAS"].asInteger());
    for (const char *days : {"NUM_DIAS", "CAN_ACUM"})
        row[days].set(request["NUM_DIAS"].asFloat());
    for (const char *amount : {"VAL_ACUM", "VAL_TOTA", "VAL_REAL"})
        row[amount].set(request["TOT_VIAT"].asFloat());

    // These keep a null, where the plain readings above make it a zero.
    for (const char *column : {"COD_ARBO", "IDE_ARBO", "COD_CCOS", "COD_NIV1", "COD_NIV2", "COD_NIV3",
                               "COD_NIV4", "COD_NIV5", "COD_NIV6", "COD_NIV7", "RMT_NIVE", "COD_CARG"})
        row[column].set(request[column].value());
    row["FEC_RES1"].set(request["FEC_RESO"].value());
}

/// Which payroll takes it up. A missing contract reads as zeros.
void copyContract(TDataSet &row, const TDataSet &contract)
{
    row["TIP_SALA"].set(contract["TIP_SALA"].asString());
    row["COD_TNOM"].set(contract["COD_TNOM"].asInteger());
    row["COD_CENP"].set(contract["COD_CENP"].asInteger());
    row["COD_GPRO"].set(contract["COD_GPRO"].value());
}

/// Periods are numbered through the year, and the row goes into the month's last.
void setPeriod(TDataSet &row, TDate date, int periodsPerMonth)
{
    const int month = decodeDate(date).month;
    row["PER_ACUM"].set(periodsPerMonth * month);
    row["MES_ACUM"].set(month);
    row["FEC_ACUM"].set(date);
}

/// What marks the row as this process's, and who posted it when.
void stamp(TDataSet &row, const QString &userCode)
{
    for (const char *unused : {"RMT_NOMI", "NUM_DIAR", "COD_TERC"})
        row[unused].set(0);
    row["TIP_NOMI"].set("E");
    row["OBS_ERVA"].set("Proceso de Viaticos");
    row["ACT_USUA"].set(userCode);
    row["ACT_HORA"].set(now());
    row["ACT_ESTA"].set("A");
}

} // namespace

void accumulate(TDtmNmZefto &data, const Request &request)
{
    const TParam company{"P_COD_EMPR", request.company};
    const TParam employee{"P_COD_EMPL", request.employee};
    const TParam contract{"P_NRO_CONT", request.contract};

    data.QryNmViesc.reopen({company, {"P_COD_ESCA", request.scale}});
    data.QryNmVicap2.reopen({company, employee, contract, {"P_SEC_CONC", request.sequence}});
    if (data.QryNmVicap2.isEmpty())
        throw Exception("El viático ya no existe.");
    data.QryNmContr2.reopen({company, employee, contract});
    SClientDataSet &row = data.QryNmAcumu;
    row.reopen({{"P_COD_EMPR", noCompany}});
    data.QryNmPares.reopen(
        {company, {"P_COD_GPRO", narrow<qint16>(data.QryNmContr2["COD_GPRO"].asInteger())}});

    row.append();
    row.clearFields(); // What is not set below is written as null, whatever default its column has.
    row["COD_EMPR"].set(request.company);
    for (const char *payConcept : {"COD_CONC", "COD_ACUM"})
        row[payConcept].set(data.QryNmViesc["CON_VIAT"].asInteger());
    copyRequest(row, data.QryNmVicap2);
    copyContract(row, data.QryNmContr2);
    setPeriod(row, strToDate(data.window().dateText()), data.QryNmPares["NUM_PERI"].asInteger());
    stamp(row, data.window().userCode());
    row.post();
    row.applyUpdates();
}
