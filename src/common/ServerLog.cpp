/*
 * Writes a process's error lines to GN_DLOGE, either at once or through a buffer of cached rows.
 * InicLog or InicLogCache must come first, since they set the connection, the identifying values
 * and the SQL that later writes use. GrabarLog and GrabarLogQ2 clean the message and hand it to
 * writeToServerLog, which picks writeDirectly or writeToBuffer by gBoCacheLogErrores. Direct mode
 * gathers the lines of one key in one row, while buffered mode adds a row per line and needs a
 * closing AplicarLogCache for the last partial batch.
 */
#include "UGnLibre.h"

#include "runtime/Text.h"

#include <QScopeGuard>

namespace {

constexpr int linesPerBatch = 50;

/// Oracle wants a value for RMT_ERRO from the client; the other databases number the rows unasked.
bool sendsRowNumber(const TADQuery &query)
{
    return query.connection().driverName() == u"ORA";
}

// Each database gets its own concatenation operator. The line break goes before the new text, so
// the row reads as one line per error.
QStringList appendStatement(const QString &driverName)
{
    return {" UPDATE GN_DLOGE SET ",
            driverName == u"MSSQL"
                ? " TXT_ERRO = CAST(TXT_ERRO AS NVARCHAR(MAX)) + CHAR(13) + CHAR(10) + :PST_TXT_ERRO "
                : " TXT_ERRO = TXT_ERRO || CHR(13)||CHR(10) || :PST_TXT_ERRO ",
            " WHERE COD_EMPR = :PSM_COD_EMPR ",
            "   AND RMT_LOGP = :PIN_RMT_LOGP ",
            "   AND UPPER(RTRIM(COD_USUA)) = UPPER(:PST_COD_USUA) ",
            "   AND UPPER(RTRIM(COD_PROG)) = UPPER(:PST_COD_PROG) ",
            "   AND RMT_THRD = :PIN_RMT_THRD "};
}

QStringList insertStatement(bool withRowNumber)
{
    QStringList columns{" INSERT INTO GN_DLOGE (ACT_USUA, ACT_HORA, ACT_ESTA, ",
                        "                       COD_EMPR, RMT_LOGP, COD_USUA, ",
                        "                       COD_PROG, FEC_PROC, ",
                        "                       RMT_THRD, TXT_ERRO  "};
    QStringList values{" VALUES (:PST_ACT_USUA, :PDT_ACT_HORA, :PST_ACT_ESTA, ",
                       "         :PSM_COD_EMPR, :PIN_RMT_LOGP, :PST_COD_USUA, ",
                       "         :PST_COD_PROG, :PDT_FEC_PROC, ", "         :PIN_RMT_THRD, :PST_TXT_ERRO  "};
    if (withRowNumber) {
        // The two lists match by position, so a column and its parameter must be added at the same
        // place in both.
        columns << ", RMT_ERRO ";
        values << ", :PIN_RMT_ERRO ";
    }
    return columns << ") " << values << ") ";
}

void executeOnSqlServer(TADConnection &connection, const QString &statement)
{
    if (sameText(connection.driverName(), u"MSSQL"))
        connection.session().execute(statement);
}

} // namespace

void TDtmGnLibre::InicLog(const QString &pStNomProg, qint16 pSmCodigoEmpresa, qint32 pInSessionID,
                          SDatabase &pDataBase, const QString &pStCodUsua, TDate pDtFecProc,
                          const QString & /*pStSqlQbe*/, qint32 pInThreadID)
{
    // Lines still pending belong to the connection that they were written for.
    if (QryInsGnDlogeCache.hasConnection())
        AplicarLogCache();

    InicLog();
    // A user code that is already set wins over the one passed in.
    if (isBlank(gStCodUsua))
        gStCodUsua = pStCodUsua;
    gStCodProg = isBlank(pStNomProg) ? defaultProgramCode() : pStNomProg;
    gSmCodigoEmpresa = pSmCodigoEmpresa;
    // This must precede the program lookup and the sendsRowNumber test below, because both work
    // through the queries' connection. The buffer is not an SQuery and gets its connection
    // separately.
    connectQueries(pDataBase);
    QryInsGnDlogeCache.setConnection(&pDataBase);

    // An unknown code throws here, before the date, session, thread and statements are set.
    gStCodProg = programCodeInMaster(gStCodProg);
    gDtFecProc = pDtFecProc;
    gInRmtLogP = pInSessionID;
    gInRmtThrd = pInThreadID;
    QryUpdGnDloge.setSql(appendStatement(pDataBase.driverName()));
    QryGnDlogeIns.setSql(insertStatement(sendsRowNumber(QryGnDlogeIns)));
}

void TDtmGnLibre::InicLogCache(const QString &pStNomProg, qint16 pSmCodigoEmpresa, qint32 pInSessionID,
                               SDatabase &pDataBase, const QString &pStCodUsua, TDate pDtFecProc,
                               const QString &pStSqlQbe, qint32 pInThreadID)
{
    InicLog(pStNomProg, pSmCodigoEmpresa, pInSessionID, pDataBase, pStCodUsua, pDtFecProc, pStSqlQbe,
            pInThreadID);
    // On Oracle writeToBuffer fills RMT_ERRO itself, so automatic numbering is switched off there.
    QryInsGnDlogeCache["RMT_ERRO"].setAutoIncrement(!sendsRowNumber(QryInsGnDlogeCache));
    // Set last, so a start that throws does not switch the mode.
    gBoCacheLogErrores = true;
}

void TDtmGnLibre::GrabarLog(const Variant &pVaCodigo, const QString &pStMenErro)
{
    // Set before writing, so the error is noted even if the database then fails.
    gBoIndErro = true;
    const QString line = codeTag(pVaCodigo) + LimpiarMensajeError(pStMenErro);
    // The cut applies only to text that makes a new row. A line of 1500 characters starts a row
    // with 1024 of them, but is appended whole to an existing row.
    writeToServerLog(line, line.left(logLineLength));
}

void TDtmGnLibre::GrabarLogQ2(const QString &pStMenErro)
{
    gBoIndErro = true;
    const QString line = LimpiarMensajeError(pStMenErro);
    writeToServerLog(line, line);
}

void TDtmGnLibre::AplicarLogCache()
{
    QryInsGnDlogeCache.applyUpdates();
}

void TDtmGnLibre::DBGnLibreAfterConnect()
{
    executeOnSqlServer(DBGnLibre, "SET NOCOUNT OFF");
    // Makes the server read dates in text as day, month, year; the Oracle branch below sets the
    // same order.
    executeOnSqlServer(DBGnLibre, "SET DATEFORMAT dmy");
    if (sameText(DBGnLibre.driverName(), u"ORA"))
        DBGnLibre.session().execute("ALTER SESSION SET NLS_DATE_FORMAT = 'DD/MM/YYYY'");
}

/// The code as the program master spells it.
QString TDtmGnLibre::programCodeInMaster(const QString &code)
{
    // Closes the lookup on return and on a throw alike. The returned text is built before the
    // guard runs, so the field is still readable.
    const auto closing = qScopeGuard([this] { QryGnProgr.close(); });
    if (!isBlank(code))
        QryGnProgr.reopen({{"PSTCODPROG", code}});
    // The blank test comes first because the lookup was not opened for a blank code.
    if (isBlank(code) || QryGnProgr.isEmpty())
        throw Exception(
            "Error al iniciar Log de Errores: El código de programa no ha sido encontrado en el maestro de programas.");
    return trim(QryGnProgr["COD_PROG"].asString());
}

void TDtmGnLibre::writeToServerLog(const QString &line, const QString &rowText)
{
    // The closing statement can itself raise, so it cannot be left to a destructor.
    std::exception_ptr failure;
    try {
        gBoCacheLogErrores ? writeToBuffer(rowText) : writeDirectly(line, rowText);
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    executeOnSqlServer(QryInsGnDloge.connection(), "SET NOCOUNT ON");
    if (failure)
        std::rethrow_exception(failure);
}

void TDtmGnLibre::writeDirectly(const QString &line, const QString &rowText)
{
    // Has SQL Server report affected row counts while the statements below run; writeToServerLog
    // turns this off again afterwards, whether or not they succeed.
    executeOnSqlServer(QryUpdGnDloge.connection(), "SET NOCOUNT OFF");
    try {
        // User and program are trimmed and upper-cased to match the UPPER(RTRIM(...)) comparisons
        // in the count and update statements. The same key serves both, so the update hits the
        // rows that were counted.
        const std::initializer_list<TParam> key{{"PSM_COD_EMPR", gSmCodigoEmpresa},
                                                {"PIN_RMT_LOGP", gInRmtLogP},
                                                {"PST_COD_USUA", asciiUpper(trim(gStCodUsua))},
                                                {"PST_COD_PROG", asciiUpper(trim(gStCodProg))},
                                                {"PIN_RMT_THRD", gInRmtThrd}};
        QryGnDlogeCount.reopen(key);
        // The first line of a key inserts its row, and later ones take this branch and extend it.
        if (QryGnDlogeCount["CONTEO"].asInteger() > 0) {
            QryUpdGnDloge.params().set("PST_TXT_ERRO", line);
            QryUpdGnDloge.execute(key);
            return;
        }
        if (sendsRowNumber(QryGnDlogeIns))
            QryGnDlogeIns.params().set("PIN_RMT_ERRO", 0);
        QryGnDlogeIns.execute({{"PST_ACT_USUA", gStCodUsua},
                               {"PDT_ACT_HORA", now()},
                               {"PST_ACT_ESTA", "A"},
                               {"PSM_COD_EMPR", gSmCodigoEmpresa},
                               {"PIN_RMT_LOGP", gInRmtLogP},
                               {"PST_COD_USUA", gStCodUsua},
                               {"PST_COD_PROG", gStCodProg},
                               {"PDT_FEC_PROC", gDtFecProc},
                               {"PIN_RMT_THRD", gInRmtThrd},
                               {"PST_TXT_ERRO", rowText}});
    } catch (Exception &error) {
        // The prefix is added to the caught object itself, and the bare throw passes that object
        // on with its type intact.
        error.prepend("Error GrabarLog: ");
        throw;
    }
}

void TDtmGnLibre::writeToBuffer(const QString &rowText)
{
    TADQuery &buffer = QryInsGnDlogeCache;
    // The buffer's query has a condition that is never true, so opening it brings the columns but
    // no stored rows.
    buffer.open();
    buffer.append();
    buffer["ACT_USUA"].set(gStCodUsua);
    buffer["ACT_HORA"].set(now());
    buffer["ACT_ESTA"].set("A");
    buffer["COD_EMPR"].set(gSmCodigoEmpresa);
    buffer["RMT_LOGP"].set(gInRmtLogP);
    buffer["COD_USUA"].set(gStCodUsua);
    buffer["COD_PROG"].set(gStCodProg);
    buffer["FEC_PROC"].set(gDtFecProc);
    if (sendsRowNumber(buffer))
        buffer["RMT_ERRO"].set(0);
    buffer["RMT_THRD"].set(gInRmtThrd);
    buffer["TXT_ERRO"].set(rowText);
    buffer.post();
    // Refused lines stay pending and count too: with 3 of them left over, the next attempt comes
    // after 47 new lines. The count can also pass the limit, hence the comparison with >=.
    if (buffer.changeCount() >= linesPerBatch)
        AplicarLogCache();
}
