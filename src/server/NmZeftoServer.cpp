/*
 * Serves a client's datasets by provider name. The constructor fills a table of providers, and
 * reading and writing both look their entry up there: a read runs the statement held on the server
 * or else the client's, and a write needs an entry with a writer. Named methods take a separate
 * path that reports failures as a result code. Two of the reading providers also trigger a check
 * of the tables in use.
 */
#include "NmZeftoServer.h"

#include "Methods.h"
#include "TablesInUse.h"
#include "runtime/Text.h"

NmZeftoServer::NmZeftoServer(Connection &connection) : m_connection(connection)
{
    // These hold no statement, so the client's is run. They still need an entry, because a name
    // missing from the table is refused.
    for (const char *reader :
         {"DtsPNmVicap", "DtsPBiEmple", "DtsPBicargo", "DtsPNmContr", "DtsPNmNoved", "DtsPNmPdjef",
          "DtsPNmDvica", "DtsPTemporal", "DtsPNmDeran", "DtsPNmViesc2", "DtsPNmContr3", "DtsPNmDvica2",
          "DtsPNmViesc", "DtsPNmVicap2", "DtsPNmContr2", "DtsPNmPares"})
        m_providers[reader] = {};

    // NM_ACUMU has no key of its own; the request's tells which row was refused.
    const std::vector<Identifier> requestKey{"COD_EMPR", "COD_EMPL", "NRO_CONT", "SEC_CONC"};
    // The null test is needed because in SQL a null IND_LEGA does not satisfy <> 'S'.
    m_providers["DtsPNmVicapUpt"].writer = TableWriter(
        "NM_VICAP", requestKey, {"IND_LEGA <> 'S' OR IND_LEGA IS NULL", "El viático ya fue liquidado."});
    m_providers["DtsPNmAcumu"].writer = TableWriter("NM_ACUMU", requestKey);

    m_providers["DtsPNmRanck"].statement =
        "SELECT TIP_RANG FROM NM_RANCK WHERE COD_EMPR = :P_COD_EMPR AND COD_RANG = :P_COD_RANG";
    // Of two rates of the same moment, SQLite gives the one that was entered last.
    m_providers["DtsPBpHiinc"].statement =
        "SELECT ACT_USUA, ACT_HORA, ACT_ESTA, COD_EMPR, TIP_INCR, FEC_INCR, VAL_INCR, NRO_RESO, FEC_RESO, CAS_CONT"
        " FROM BP_HIINC WHERE COD_EMPR = :P_COD_EMPR ORDER BY FEC_INCR DESC{IF SQLITE}, ROWID DESC{fi}";
    m_providers["DtsPGnDloge"].statement =
        "SELECT COD_EMPR, RMT_LOGP, COD_USUA, COD_PROG, FEC_PROC, RMT_ERRO, TXT_ERRO"
        " FROM GN_DLOGE WHERE COD_EMPR = :PSM_COD_EMPR AND RMT_LOGP = :PIN_RMT_LOGP ORDER BY RMT_ERRO, ACT_HORA";
}

RowSet NmZeftoServer::getRecords(const QString &provider, const QString &statement, const TParams &params)
{
    const QString &held = providerNamed(provider).statement;
    if (held.isEmpty() && isBlank(statement))
        throw EDatabaseError("El proveedor " + provider + " no recibió una sentencia.");
    // Comes before the select, so that if the check raises, no rows are handed out.
    vouchForTablesBefore(provider);
    return m_connection.select(held.isEmpty() ? statement : held, params);
}

std::vector<Refusal> NmZeftoServer::applyUpdates(const QString &provider,
                                                 const std::vector<RowChange> &changes)
{
    std::optional<TableWriter> &writer = providerNamed(provider).writer;
    if (!writer)
        throw EDatabaseError("El proveedor " + provider + " no acepta cambios.");
    return writer->write(m_connection, changes);
}

int NmZeftoServer::invoke(const QString &method, Variant &request, Variant &data, QString &errorText)
{
    // An Exception raised by the call becomes result 1 with its message in errorText, and success
    // is 0. An unknown method name is raised to the caller instead, outside this wrapper.
    const auto reportingFailure = [&errorText](const auto &call) {
        try {
            call();
            return 0;
        } catch (const Exception &error) {
            errorText = messageOf(error);
            return 1;
        }
    };
    if (sameText(method, u"EjecutarSQL"))
        return reportingFailure([&] { EjecutarSQL(m_connection, request.toArray()); });
    if (sameText(method, u"DiviPol"))
        return reportingFailure([&] { data = DiviPol(m_connection, request.toArray()); });
    throw EDatabaseError("El servidor de aplicaciones no tiene el método " + method + ".");
}

// When requests are selected, and again when the first of them is priced, which may be hours later.
void NmZeftoServer::vouchForTablesBefore(const QString &provider)
{
    const bool selects = provider == u"DtsPNmVicap";
    if (selects || (m_selectionAwaitsRun && provider == u"DtsPNmContr")) {
        m_connection.vouchFor(tablesInUse());
        // Set only once the check has passed: if it raises before a run, the flag stays up and the
        // next contract reading checks again. After it passes, further contract readings skip it
        // until the next selection.
        m_selectionAwaitsRun = selects;
    }
}

NmZeftoServer::Provider &NmZeftoServer::providerNamed(const QString &provider)
{
    const auto found = m_providers.find(provider);
    if (found == m_providers.end())
        throw EDatabaseError("El servidor de aplicaciones no tiene el proveedor '" + provider + "'.");
    // The reference points into the table, which gets no new entries after construction.
    return *found;
}
