/*
 * Records progress lines, called flags, both in a text file and in the table GN_DLOGF.
 * `InicBanderas` must come first: it sets the file name, the query and the values shared by all
 * rows of the series. `GenerarBandera` then writes one line and one row per call, and
 * `CerrarBanderas` ends the series.
 */
#include "UGnLibre.h"

#include "runtime/Files.h"

void TDtmGnLibre::InicBanderas(const QString &pStArchivoBanderas, SDatabase &pDataBase,
                               const QString &pStCodUsua, TDate pDtFecProc)
{
    // The file that an earlier series left open, whoever opened it, must not take this one's lines.
    if (!m_flagsFileName.isEmpty() && !gTxArcBand.isOpenOn(pStArchivoBanderas)) {
        gTxArcBand.close();
        gBoBanderasAbierto = false;
    }
    m_flagsFileName = pStArchivoBanderas;
    // Only the folders are made now; the file is opened at the first flag.
    createFoldersFor(pStArchivoBanderas);
    connectQueries(pDataBase);
    // Its presence is also the sign by which `GenerarBandera` knows that a series has begun.
    gQrTemporalB = std::make_unique<SQuery>(nullptr, "gQrTemporalB");
    gQrTemporalB->setConnection(&DBGnLibre);
    // Program and user are filled only when empty, so values set earlier win over the argument.
    if (gStCodProg.isEmpty())
        gStCodProg = defaultProgramCode();
    if (gStCodUsua.isEmpty())
        gStCodUsua = pStCodUsua;
    gDtFecProc = pDtFecProc;
    // Company, table and column, in the order in which `GenerarRMT` reads them.
    gDataIB = VarArray{gSmCodigoEmpresa, "GN_DLOGF", "RMT_FLAG"};
}

void TDtmGnLibre::GenerarBandera(const QString &pStMenBand)
{
    if (!gQrTemporalB)
        throw Exception("No se puede generar una bandera sin haber iniciado las banderas.");
    if (!gTxArcBand.isOpen())
        gTxArcBand.open(m_flagsFileName, TextFile::Mode::Append);
    // Set even when the file was already open, and so makes `CerrarBanderas` close it.
    gBoBanderasAbierto = true;
    // Written before the row, so the line remains in the file if the insert fails.
    gTxArcBand.writeLine(pStMenBand);

    gQrTemporalB->setCommandText("INSERT INTO GN_DLOGF(ACT_USUA, ACT_HORA, ACT_ESTA, "
                                 "                     COD_EMPR, RMT_LOGP, COD_USUA, COD_PROG, "
                                 "                     FEC_PROC, RMT_FLAG, TXT_FLAG ) "
                                 "              VALUES(:PSTACT_USUA, :PDTACT_HORA, "
                                 "                     :PSTACT_ESTA, :PSMCOD_EMPR, "
                                 "                     :PINRMT_LOGP,               "
                                 "                     :PSTCOD_USUA, :PSTCOD_PROG, "
                                 "                     :PDTFEC_PROC, :PINRMT_FLAG, "
                                 "                     :PSTTXT_FLAG ) ");
    gQrTemporalB->execute({{"PSTACT_USUA", gStCodUsua},
                           {"PDTACT_HORA", now()},
                           {"PSTACT_ESTA", "A"},
                           {"PSMCOD_EMPR", gSmCodigoEmpresa},
                           {"PINRMT_LOGP", gInRmtLogP},
                           {"PSTCOD_USUA", gStCodUsua},
                           {"PSTCOD_PROG", gStCodProg},
                           {"PDTFEC_PROC", gDtFecProc},
                           {"PINRMT_FLAG", GenerarRMT(gDataIB)},
                           {"PSTTXT_FLAG", pStMenBand}});
}

void TDtmGnLibre::CerrarBanderas(TDateTime /*pDtHorInic*/, TDateTime /*pDtHorFina*/)
{
    if (gBoBanderasAbierto)
        gTxArcBand.close();
    gBoBanderasAbierto = false;
    // A file still open here was opened elsewhere and got no flag from this series. Its name is
    // kept so that the next `InicBanderas` closes it when given another file.
    if (!gTxArcBand.isOpen())
        m_flagsFileName.clear();
    gQrTemporalB.reset();
}
