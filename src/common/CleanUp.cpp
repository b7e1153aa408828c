/*
 * Deletes the log and registry rows that one process left, through the application server. Each
 * method gives a `Deleter` the four values that mark the process: company, session, user and
 * program. `run` then sends a statement with those values behind it, and throws when the server
 * reports failure, so that later deletions are not tried.
 */
#include "UGnLibre.h"

#include "runtime/Text.h"

namespace {

/// Has the application server run statements whose parameters are always the same four values.
class Deleter
{
public:
    // The values stand in the order in which the statements name their parameters. The connection
    // is only referred to and must outlive this object.
    Deleter(TCustomRemoteServer &connection, VarArray key) : m_connection(connection), m_key(std::move(key))
    {}

    void run(const QString &statement, const QString &failure)
    {
        // A copy, because the statement goes in front and the key must stay at four values for the
        // next run.
        VarArray elements = m_key;
        elements.insert(elements.begin(), statement);
        Variant request = elements;
        // Only 1 means failure: servers may answer success with other numbers than 0.
        if (m_connection.appServer().invoke("EjecutarSQL", request, m_data, m_errorText) == 1)
            throw Exception(failure + m_errorText);
    }

private:
    TCustomRemoteServer &m_connection;
    VarArray m_key;
    Variant m_data;
    QString m_errorText;
};

} // namespace

void TDtmGnLibre::LimpiarLogErrores(TCustomRemoteServer &pDcomCnction, qint16 pSmCodEmpr, qint32 pInSessionID,
                                    const QString &pStCodUsua, const QString &pStCodProg) const
{
    const QString ofTheProcess = " WHERE (COD_EMPR = :PSM_COD_EMPR) "
                                 "   AND (RMT_LOGP = :PIN_RMT_LOGP) "
                                 "   AND (UPPER(RTRIM(COD_USUA)) = UPPER(RTRIM(:PST_COD_USUA))) "
                                 "   AND (UPPER(RTRIM(COD_PROG)) = UPPER(RTRIM(:PST_COD_PROG))) ";
    // User and program are trimmed and upper-cased on both sides, so blanks at the end and letter
    // case do not keep a row from matching.
    Deleter deleter(pDcomCnction,
                    {pSmCodEmpr, pInSessionID, asciiUpper(trim(pStCodUsua)), asciiUpper(trim(pStCodProg))});
    // Details go first: if this fails, the exception leaves their heading row in place.
    deleter.run(" DELETE FROM GN_DLOGE " + ofTheProcess, "Error al Borrar el Detalle del Log de Errores: ");
    deleter.run(" DELETE FROM GN_LOGPR " + ofTheProcess, "Error al Borrar el Log de Errores: ");
}

void TDtmGnLibre::LimpiarRegistroProc(TCustomRemoteServer &pDcomCnction, qint16 pSmCodEmpr,
                                      qint32 pInSessionID, const QString &pStCodUsua,
                                      const QString &pStCodProg) const
{
    // Sent untrimmed, unlike the error log's key; only letter case is evened out, by the
    // statement.
    Deleter deleter(pDcomCnction, {pSmCodEmpr, pInSessionID, pStCodUsua, pStCodProg});
    deleter.run(" DELETE FROM GN_RGPRO "
                " WHERE (COD_EMPR = :PSM_COD_EMPR) AND "
                "       (RMT_IPRO = :PIN_RMT_IPRO) AND "
                "       (UPPER (COD_USUA) = UPPER (:PST_COD_USUA)) AND "
                "       (UPPER (COD_PROG) = UPPER (:PST_COD_PROG)) ",
                "Error al Borrar el Registro del Proceso: ");
}
