#include "DNmZefto.h"

#include "Accumulation.h"
#include "LegPricing.h"
#include "UGnLibre.h"
#include "UINFOP50.h"
#include "WriteBack.h"
#include "ui/Application.h"

namespace {

constexpr auto writeBackFailed = "Error al actualizar NM_VICAP\" ";
constexpr auto accumulationFailed = "Error al insertar acumulados\" ";
constexpr auto runFailed = "Se generó un error en el método \"TDtmNmZefto.LiquidarViaticos\" ";

/// It keeps to the objects that it began with: if the host unloads the module and loads it again before the
/// run has ended, their variables point at new ones.
class Run
{
public:
    Run(TDtmNmZefto &data, TDtmGnLibre &log) : m_data(data), m_log(log) {}

    void perform()
    {
        guarded(runFailed, [this] {
            m_log.InicLog();
            TFrmInfoP50 &progress = *(FrmInfoP50 = new TFrmInfoP50(m_data));
            // A guard of its own: the run is finished after a failure too, and finishing may fail as well.
            guarded(runFailed, [&] { settleSelection(progress); });
            finish(progress);
        });
    }

private:
    void settleSelection(TFrmInfoP50 &progress)
    {
        SClientDataSet &list = m_data.QryNmVicap;
        progress.Inicializar(list.recordCount(), /*pResetAll=*/true);
        progress.MensajeDelProceso("Calculando viáticos...");

        for (list.first(); !list.eof() && mayGoOn(progress); list.next()) {
            const Request request = Request::current(list);
            progress.EmpleadoActual(request.employee,
                                    list["DtfNomEmpl"].asString() + list["DtfApeEmpl"].asString());
            settle(request);
            progress.EmpleadoActualTerminado();
        }
    }

    bool mayGoOn(const TFrmInfoP50 &progress) const
    {
        application().processMessages(); // A click made during one request stops the run before the next.
        return progress.ContinuarProceso() && !m_data.window().isClosing();
    }

    // Each writing step commits by itself, and one that fails ends only this request.
    void settle(const Request &request)
    {
        const QString prefix = request.prefix();
        if (!guarded(writeBackFailed + prefix, [&] { openStoredRow(m_data, request); }))
            return;
        const auto sums = priceLegs(m_data, request, settlementBase(m_data, request),
                                    [&](const QString &problem) { logProblem(prefix + problem); });
        const bool written =
            sums && guarded(writeBackFailed + prefix, [&] { writeBack(m_data, request, *sums); });
        if (written && m_data.window().accumulates())
            guarded(accumulationFailed + prefix, [&] { accumulate(m_data, request); });
    }

    void finish(TFrmInfoP50 &progress)
    {
        TDateTime end;
        m_log.CerrarLog(now(), end);
        progress.Finalizar();
        progress.close();
        m_data.QryNmVicap.reopen();
    }

    /// Runs a step, and answers whether it got through. What it raises is logged after `heading`.
    bool guarded(const QString &heading, const std::function<void()> &step)
    {
        try {
            step();
            return true;
        } catch (const std::exception &error) {
            logProblem(heading + messageOf(error));
            return false;
        }
    }

    void logProblem(const QString &message) { m_log.GrabarLogCli(application().tag, message); }

    TDtmNmZefto &m_data;
    TDtmGnLibre &m_log;
};

} // namespace

void TDtmNmZefto::LiquidarViaticos()
{
    Run(*this, *DtmGnLibre).perform();
}
