#pragma once

#include "runtime/DateTime.h"
#include "ui/Form.h"
#include "ui/Gauge.h"
#include "ui/LiveLabel.h"

#include <QGroupBox>
#include <QPointer>
#include <QToolButton>

/// The progress window of a long process. It has no thread and no timer: it moves because each label is
/// painted as it changes, and because waiting clicks are taken at the start of every item.
class TFrmInfoP50 : public TForm
{
public:
    explicit TFrmInfoP50(QObject &owner);

    /// Prepares for so many items and shows the window, above the one whose handler runs the process. Until
    /// the first reset, `ContinuarProceso` is false.
    void Inicializar(qint32 pCantidadDeRegistros, bool pResetAll);

    // An item begins: the next one, or number `pInRegActu`.
    void NombreItemActual(const QString &Value);
    void NombreItemActual(const QString &Value, qint32 pInRegActu);
    void EmpleadoActual(Extended pIdentificacion, const QString &pNombre);
    void EmpleadoActual(Extended pIdentificacion, const QString &pNombre, qint32 pInRegActu);

    // An item ends: the bar moves on by one, or to `pInRegActu`.
    void ItemActualTerminado();
    void EmpleadoActualTerminado();
    void EmpleadoActualTerminado(qint32 pInRegActu);

    /// Has no effect after a stop, so that the stop's own message stays.
    void MensajeDelProceso(const QString &Value);
    /// Shows and counts an error; an empty text only clears the label.
    void UltimoError(const QString &Value);
    void Finalizar();

    /// False once the user has pressed "Detener Proceso". The process asks between items.
    bool ContinuarProceso() const { return FContinuarProceso; }
    void setContinuarProceso(bool value) { FContinuarProceso = value; }

    QWidget &PSuperior = makeControl<QWidget>(*this, "PSuperior");
    LiveLabel &LNombreItemActual = makeValueLabel(PSuperior, "LNombreItemActual");
    LiveLabel &LItemActual = makeValueLabel(PSuperior, "LItemActual");
    LiveLabel &LMensajeDelProceso = makeValueLabel(PSuperior, "LMensajeDelProceso");
    LiveLabel &LUltimoError = makeValueLabel(PSuperior, "LUltimoError");
    LiveLabel &LNumeroDeErroresProducidos = makeValueLabel(PSuperior, "LNumeroDeErroresProducidos");
    QGroupBox &GBTiempos = makeControl<QGroupBox>(*this, "GBTiempos", " Estadísticas ");
    QWidget &PSuperior1 = makeControl<QWidget>(GBTiempos, "PSuperior1");
    LiveLabel &LUltimoTiempo = makeValueLabel(PSuperior1, "LUltimoTiempo");
    LiveLabel &LTiempoTranscurrido = makeValueLabel(PSuperior1, "LTiempoTranscurrido");
    QWidget &PInferior1 = makeControl<QWidget>(GBTiempos, "PInferior1");
    TGauge &GBarraDeAvance = makeControl<TGauge>(PInferior1, "GBarraDeAvance");
    QWidget &PInferior = makeControl<QWidget>(*this, "PInferior");
    QToolButton &SBVerDetalles = makeControl<QToolButton>(PInferior, "SBVerDetalles");
    QToolButton &BDetenerProceso = makeControl<QToolButton>(PInferior, "BDetenerProceso");
    QToolButton &BSalir = makeControl<QToolButton>(PInferior, "BSalir");

private:
    static LiveLabel &makeValueLabel(QWidget &panel, const QString &name);
    void placeControls();
    void stackPanels();

    void FormCreate();
    void BDetenerProcesoClick();
    void BSalirClick();
    void SBVerDetallesClick();

    void MostrarItemActual(qint32 number);
    void MostrarNumeroDeErrores(qint32 count);
    void MostrarUltimoTiempo();
    void MostrarTiempoTranscurrido();
    void showBarColor();

    bool FContinuarProceso = false;
    qint32 FItemActual = 0;
    qint32 FItemsAProcesar = 0;
    bool FHoraDeInicioTransAsignada = false;
    TDateTime FHoraDeInicioTrans;
    TDateTime FHoraDeInicioItem;
    qint32 FNumeroDeErroresProducidos = 0;
    bool FVerDetalles = false;
    double FColorRojo = 0;
    double FColorVerde = 0;
    double FPasosDeColor = 0;
};

/// The window of the process that ran last.
extern QPointer<TFrmInfoP50> FrmInfoP50;
