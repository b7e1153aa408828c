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

void logProblem(const QString &message)
{
    DtmGnLibre->GrabarLogCli(application().tag, message);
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

// Each writing step commits by itself, and one that fails ends only this request.
void settle(TDtmNmZefto &data, const Request &request)
{
    const QString prefix = request.prefix();
    const auto sums = priceLegs(data, request, settlementBase(data, request),
                                [&](const QString &problem) { logProblem(prefix + problem); });
    const bool written = sums && guarded(writeBackFailed + prefix, [&] { writeBack(data, request, *sums); });
    if (written && data.window().accumulates())
        guarded(accumulationFailed + prefix, [&] { accumulate(data, request); });
}

bool mayGoOn(const TDtmNmZefto &data, const TFrmInfoP50 &progress)
{
    application().processMessages(); // A click made during one request stops the run before the next.
    return progress.ContinuarProceso() && !data.window().isClosing();
}

void settleSelection(TDtmNmZefto &data, TFrmInfoP50 &progress)
{
    SClientDataSet &list = data.QryNmVicap;
    progress.Inicializar(list.recordCount(), /*pResetAll=*/true);
    progress.MensajeDelProceso("Calculando viáticos...");

    for (list.first(); !list.eof() && mayGoOn(data, progress); list.next()) {
        const Request request = Request::current(list);
        progress.EmpleadoActual(request.employee,
                                list["DtfNomEmpl"].asString() + list["DtfApeEmpl"].asString());
        settle(data, request);
        progress.EmpleadoActualTerminado();
    }
}

void finish(TDtmNmZefto &data, TFrmInfoP50 &progress)
{
    TDateTime end;
    DtmGnLibre->CerrarLog(now(), end);
    progress.Finalizar();
    progress.close();
    data.QryNmVicap.reopen();
}

} // namespace

void TDtmNmZefto::LiquidarViaticos()
{
    guarded(runFailed, [this] {
        DtmGnLibre->InicLog();
        FrmInfoP50 = new TFrmInfoP50(*this);
        // A guard of its own: the run is finished after a failure too, and finishing may fail as well.
        guarded(runFailed, [this] { settleSelection(*this, *FrmInfoP50); });
        finish(*this, *FrmInfoP50);
    });
}
