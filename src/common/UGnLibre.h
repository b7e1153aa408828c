#pragma once

#include "DataComponents.h"
#include "report/Report.h"
#include "runtime/TextFile.h"
#include "ui/Component.h"

#include <array>

class TDBGrid;

/// The left and the right end of a range.
using TArrayVar = std::array<Variant, 2>;
using TArrayPalabras = QStringList;
enum TTipoRedondeo : quint8 { trNormal, trPorArriba, trPorAbajo };

/// The services that every process of the suite shares. Each heading below has a source file of its own.
class TDtmGnLibre : public TDataModule
{
public:
    explicit TDtmGnLibre(QObject &owner);

    // The error list, in memory (ErrorList.cpp)

    /// Empties the list and clears `gBoIndErro`. No line can be added before the first call.
    void InicLog();
    /// Adds "<b>code:</b>  message", cut to 1024 characters, and sets `gBoIndErro`.
    void GrabarLogCli(const Variant &pVaCodigo, const QString &pStMenErro);
    /// The same without a code.
    void GrabarLogQ2Cli(const QString &pStMenErro);
    /// Adds the TEX_EROR texts of an XML data packet as they stand; `gBoIndErro` stays as it is.
    void CopiarErrores(const QString &pStErrores);
    void CerrarLog(TDateTime pDtHorInic, TDateTime &pDtHorFina) const;
    /// Writes a line to `gTxArcErro`, which the caller has opened.
    void GrabarTitulo(const QString &pStMenErro);
    bool EsNumero(const Variant &pVrNumero) const;

    // The error report (ErrorReport.cpp)

    /// Previews the error list and then the session's server log, under the company's header.
    void GenerarRptError(qint32 pInSessionID, SClientDataSet &pQryGnEmpre, bool pBoCliente);
    void RptErroresGetValue(const QString &VarName, Variant &Value) const;

    // The server log, in GN_DLOGE (ServerLog.cpp)

    /// Starts the log in direct mode: one row for each company, session, user, program and thread.
    void InicLog(const QString &pStNomProg, qint16 pSmCodigoEmpresa, qint32 pInSessionID,
                 SDatabase &pDataBase, const QString &pStCodUsua, TDate pDtFecProc, const QString &pStSqlQbe,
                 qint32 pInThreadID);
    /// Starts it in cached mode: a row for each line, written fifty at a time. End with `AplicarLogCache`.
    void InicLogCache(const QString &pStNomProg, qint16 pSmCodigoEmpresa, qint32 pInSessionID,
                      SDatabase &pDataBase, const QString &pStCodUsua, TDate pDtFecProc,
                      const QString &pStSqlQbe, qint32 pInThreadID);
    void GrabarLog(const Variant &pVaCodigo, const QString &pStMenErro);
    /// Without a code, and never cut.
    void GrabarLogQ2(const QString &pStMenErro);
    /// Lines that the database refuses stay pending, and raise nothing. A lost connection raises, and the
    /// next call stores what it left pending.
    void AplicarLogCache();
    void DBGnLibreAfterConnect();

    // What a process left behind (CleanUp.cpp)

    void LimpiarLogErrores(TCustomRemoteServer &pDcomCnction, qint16 pSmCodEmpr, qint32 pInSessionID,
                           const QString &pStCodUsua, const QString &pStCodProg) const;
    void LimpiarRegistroProc(TCustomRemoteServer &pDcomCnction, qint16 pSmCodEmpr, qint32 pInSessionID,
                             const QString &pStCodUsua, const QString &pStCodProg) const;

    // Process flags (Flags.cpp)

    /// The flags go through `DBGnLibre`, whichever connection is passed; that one goes to the log's queries.
    void InicBanderas(const QString &pStArchivoBanderas, SDatabase &pDataBase, const QString &pStCodUsua,
                      TDate pDtFecProc);
    /// Writes a line to the flags file, opening it if the caller has not, and a numbered row to GN_DLOGF.
    void GenerarBandera(const QString &pStMenBand);
    void CerrarBanderas(TDateTime pDtHorInic, TDateTime pDtHorFina);

    // Record numbers (RecordNumbers.cpp)

    /// The next number for the array [company, table, column]. No other process gets the same one. In a
    /// transaction of the caller's, the number is drawn as part of it.
    qint32 GenerarRMT(const Variant &pDataIn);

    // File names (FileNames.cpp)

    /// The first of name_001.ext, name_002.ext... that is free, or with `pBoUseExist` not in use.
    QString GenerarSecuenciaArchivo(const QString &pStFileName, bool pBoUseExist) const;
    /// One of name000.ext to name099.ext, at random, that is free or not in use.
    void GenerarSecuenciaArchivo(const QString &pStFileName, const QString &pStFileExt,
                                 QString &pStArchivoError) const;
    /// Also true for a read-only file, and where it cannot be told.
    bool ArchivoenUso(const QString &pStFileName) const;

    // Names of places (Places.cpp)

    /// Reads the places once, and answers every later call from memory. What is not found is "NO EXISTE".
    void LocalQuerys(TCustomRemoteServer &DComConnection, const Variant &Pais, const Variant &Dpto,
                     const Variant &Mpio, const Variant &Loca, QString &NomPais, QString &NomDpto,
                     QString &NomMpio, QString &NomLoca);
    /// Asks the server for the names, and writes them into those fields of the row being edited.
    void DiviPol(TCustomRemoteServer &connection, TDataSet &dataSet, const VarArray &codes,
                 const QStringList &fieldNames) const;

    // Reopening a dataset only when its parameters change (Requery.cpp)
    //
    // Values go to parameters by position, and one that is null or unassigned leaves its parameter alone.
    // A small-integer parameter takes the low 16 bits of its value: callers may rely on that.

    void ReConsultar(TClientDataSet &dataSet, const VarArray &values) const;
    void ReConsultar(TClientDataSet &dataSet, const VarArray &values, bool force) const;
    void ReConsultar(TADQuery &query, const VarArray &values) const;
    void ReConsultar(TADQuery &query, const VarArray &values, bool force) const;

    // Datasets, grids and statements (DataSetHelpers.cpp)

    TDataSet *BuscarDataset(TDataSet &pDataset) const;
    /// Raises the index error when no column shows the field.
    int NumeroColumna(const TDBGrid &Grilla, const QString &NomCampo) const;
    // These two search for plain substrings, inside subqueries and literals too: callers may rely on that.
    QString SentenciaWhere(const SClientDataSet &pQry) const;
    /// `pStFiltro` is SQL, and must come from the calling code.
    void VerOrden(SQuery &pQuery, const QString &pStFiltro) const;

    // The calendar (Calendar.cpp). "A" is the actual one, "C" the commercial one of 30-day months.

    quint16 Year(TDateTime pTDFecha) const;
    quint16 Month(TDateTime pTDFecha) const;
    quint16 Day(TDateTime pTDFecha) const;
    TDateTime EneroPrimero(TDateTime pDTFecha) const;
    TDateTime DiciembreUltimo(TDateTime pDTFecha) const;
    TDateTime PrimerDiaDelMes(TDateTime pDTFecha) const;
    TDateTime UltimoDiaDelMes(TDateTime pDTFecha) const;
    bool EsBisiesto(quint16 Year) const;
    /// Carries surplus months into years, and brings a day of up to 31 back to the month's last.
    TDateTime EncodeDateC(qint16 pSmAno, qint16 pSmMes, qint16 pSmDia) const;
    /// The units are "A" or "Y" (years), "M", "D" and "S" (weeks). `pBoAjusteUnDia` first adds one day.
    TDateTime SumaAFecha(qint16 pSmCantidad, QChar pChUnidad, TDateTime pTDFecha, bool pBoAjusteUnDia) const;
    /// In calendar "C", adding days adds one more for each 31st on the way. February gets no correction.
    TDateTime SumaAFechaComerc(qint16 pSmCantidad, QChar pChUnidad, TDateTime pTDFecha, bool pBoAjusteUnDia,
                               QChar pChTipoCalen) const;
    /// Both ends count; an unknown calendar gives 0. In "C" a start in February keeps its real day, and from
    /// February's last day to the day before another's is whole years. Stored amounts may rest on both.
    qint16 DiasEntre(TDateTime pDTFechaIni, TDateTime pDTFechaFin, const QString &pStTipoDeCalentario) const;
    /// Signed in "A". In "C" February's last day never counts as a 30th at the start, which makes those whole
    /// years a day or two longer. Stored amounts may rest on that.
    qint16 DiasEntreConsol(TDateTime pDTFechaIni, TDateTime pDTFechaFin,
                           const QString &pStTipoDeCalentario) const;
    /// A 31st becomes the 30th, and so does February's last day; stored amounts may rest on that.
    void ValidarLimFecCalCom(quint16 &pWoYear, quint16 &pWoMonth, quint16 &pWoDay) const;
    /// A 31st becomes the 30th, while February keeps its days; stored amounts may rest on that.
    void ValidarLimFecCalComInic(quint16 &pWoYear, quint16 &pWoMonth, quint16 &pWoDay) const;
    /// In full for the kind "C", else three letters.
    QString NombreMes(qint16 pSmMes, QChar pChTipo) const;
    bool EsFecha(const Variant &pVrFecha) const;
    QString FormatearFecha(TDateTime pTDFecha, const QString &pStFormato) const;
    /// In the format that the suite's settings file gives.
    QString FechaServidor(TDateTime pDTFecha) const;

    // Stopwatches and times (Timers.cpp)

    /// "I" starts stopwatch 1 to 5 and gives the time; "R" gives how long it has run, in days.
    TDateTime Cronometro(quint8 pByCronometro, QChar pChAccion) const;
    void IniciarCronometro(quint8 pByCronometro) const;
    TDateTime GetTiempoCronometro(quint8 pByCronometro) const;
    /// The units are "H", "M", "S" and "L" (milliseconds). Nothing is borrowed, and the day may not overflow.
    TDateTime SumaATiempo(qint16 pSmCantidad, QChar pChUnidad, TDateTime pTDTiempo) const;
    /// As in "1D:2H:3M:4S.".
    QString TimeEllapsed(TDateTime pDtHorInic, TDateTime pDtHorFina) const;

    // Rounding and ranges (Rounding.cpp)

    /// To a multiple of a power of ten. The power is held in single precision, and a negative amount is cut
    /// toward zero: stored amounts may rest on both.
    Extended RedondearFloat(Extended pExNumero, qint16 pSmPotenciaDiez) const;
    /// To a multiple of a whole step. A negative amount stays unrounded: stored amounts may rest on that.
    Extended RedondearValor(Extended pNumeroARedondear, qint32 pNumeroDeRedondeo,
                            TTipoRedondeo pTipoRedondeo) const;
    /// To hundredths. A positive amount is rounded twice, first at its third decimal, so that 1.0049 gives
    /// 1.01; a negative one only once. Stored amounts may rest on that.
    Extended RedondearVenez(Extended pExNumero) const;
    /// Rounds as the pattern would print.
    Extended FormatearFloat(const QString &pStFormato, Extended pExNumero) const;
    /// Both ends are null when the closed ranges do not meet.
    TArrayVar IntersecRangNum(const Variant &pVrRango1Izq, const Variant &pVrRango1Der,
                              const Variant &pVrRango2Izq, const Variant &pVrRango2Der) const;

    // Numbers as text (NumberTexts.cpp)

    QString FormatFloatDef(const QString &Format, const Variant &Value, Extended Default) const;
    /// General notation with a decimal point, whatever the user's separator.
    QString FStFormatearFlotante(Extended PExValFlot) const;
    /// The power of ten is held in single precision, so with more than 10 decimals the digits are only near.
    QString FormatearNumero(Extended pExNumero, const QString &pStSeparador, qint16 pSmDecimales) const;

    // Texts (Texts.cpp)

    /// Brings a text to a width. "D" cuts it at the right, or sets it to the right; "I" is the left.
    QString CorregirLongitud(qint16 pSmLongitud, const QString &pStCadena, QChar pChTruncamiento,
                             QChar pChRelleno, QChar pChJustificacion) const;
    TArrayPalabras SepararPalabras(const QString &pStFrase) const;
    /// From the suite's settings file; 65 where that does not say.
    qint16 VersionMSSQL() const;

    // State

    bool gBoCacheLogErrores = false;
    qint16 gSmCodigoEmpresa = 0;
    TextFile gTxArcErro;
    TextFile gTxArcBand;
    bool gBoBanderasAbierto = false;
    /// A line has been logged, to the list or to the server, since the log was started.
    bool gBoIndErro = false;
    bool gBoArchivoAbierto = false;
    /// Exists from `InicBanderas` to `CerrarBanderas`.
    std::unique_ptr<SQuery> gQrTemporalB;
    std::unique_ptr<SProvider> gDtsProvider;
    QString gStCodUsua;
    QString gStCodProg;
    QString gStRptDefinicion;
    QString gStTituloRpt;
    TDate gDtFecProc;
    qint32 gInRmtLogP = 0;
    qint32 gInRmtThrd = 0;
    Variant gDataIB;

    // Components (UGnLibre.cpp)

    SClientDataSet QryPais;
    SClientDataSet QryDpto;
    SClientDataSet QryMpio;
    SClientDataSet QryLoca;

    TClientDataSet CdsRptErrores{this, "CdsRptErrores"};
    TClientDataSet CdsRptErrorAux{this, "CdsRptErrorAux"};
    SClientDataSet QryGnDloge;
    ReportLink frxDtsErrorres{"CdsRptErrores", &CdsRptErrores};
    ReportLink frxDtsGnEmpre{"QryGnEmpre"};
    ReportLink frxDtsGnDloge{"QryGnDloge", &QryGnDloge};
    Report RptErrores{errorReportTemplate(), {&frxDtsErrorres, &frxDtsGnEmpre, &frxDtsGnDloge}};

    SDatabase DBGnLibre{this, "DBGnLibre"};
    SQuery QryInsGnDloge;
    SQuery QryUpdGnDloge;
    SQuery QryGnProgr;
    SQuery QryGnDlogeCount;
    SQuery QryGnDlogeIns{this, "QryGnDlogeIns"};
    SQuery QryTemporal{this, "QryTemporal"};
    TADQuery QryInsGnDlogeCache{this, "QryInsGnDlogeCache"};

private:
    static constexpr int logLineLength = 1024;
    static constexpr auto settingsFile = R"(C:\Vemlor\Version\Textos.ini)";

    static ReportTemplate errorReportTemplate();
    /// The running program's name, which stands in for a program code that was not given.
    static QString defaultProgramCode();

    /// Removes the database drivers' prefixes.
    QString LimpiarMensajeError(QString message) const;
    QString codeTag(const Variant &code) const;
    void addToList(const QString &line);

    void connectQueries(SDatabase &database);
    QString programCodeInMaster(const QString &code);
    /// `rowText` is the line as it is written when it makes a new row.
    void writeToServerLog(const QString &line, const QString &rowText);
    void writeDirectly(const QString &line, const QString &rowText);
    void writeToBuffer(const QString &rowText);

    QString m_flagsFileName; ///< Of the last series, until that has ended with its file closed.
};

extern QPointer<TDtmGnLibre> DtmGnLibre;
