/*
 * Shows how a long process advances, in the thread that runs it. Inicializar sets the counters,
 * the bar and its colour; then, for each item, a start method shows its name and takes the time,
 * and an end method shows the times and moves the bar. Both share the start times, so an item has
 * to begin before it ends. The stop button only lowers a flag, which the process is expected to
 * read between items, and Finalizar enables the exit button again.
 */
#include "UINFOP50.h"

#include "runtime/NumberFormat.h"
#include "ui/Application.h"
#include "ui/Handlers.h"

#include <QScreen>
#include <QStyle>

// Becomes null by itself when the window is destroyed, so test it before use.
QPointer<TFrmInfoP50> FrmInfoP50;

namespace {

constexpr int windowWidth = 507;
// A double, so that the colour steps computed from it keep their fractions.
constexpr double fullColor = 255;

QString employeeItem(Extended identification, const QString &name)
{
    return formatFloat("0", identification) + "   " + name;
}

} // namespace

// The window

TFrmInfoP50::TFrmInfoP50(QObject &owner) : TForm(owner, "FrmInfoP50")
{
    setWindowTitle("Información del Proceso");
    setWindowFlags(Qt::Dialog);
    // A size in pixels keeps the text in proportion to the fixed pixel rectangles of
    // placeControls, which also derives its bold font from this one.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);

    placeControls();
    onClick(SBVerDetalles, this, &TFrmInfoP50::SBVerDetallesClick);
    onClick(BDetenerProceso, this, &TFrmInfoP50::BDetenerProcesoClick);
    onClick(BSalir, this, &TFrmInfoP50::BSalirClick);
    // Has to come before stackPanels, which reads the flag set here.
    FormCreate();
    stackPanels();
    // Centres by the final size, so it must follow stackPanels.
    move(screen()->availableGeometry().center() - rect().center());
}

/// Its name is its text, until the first reset.
LiveLabel &TFrmInfoP50::makeValueLabel(QWidget &panel, const QString &name)
{
    return makeControl<LiveLabel>(panel, name, name);
}

void TFrmInfoP50::placeControls()
{
    const auto caption = [](QWidget &panel, const QString &text, const QRect &place) {
        makeLabel(panel, {}, text).setGeometry(place);
    };
    const auto button = [this](QToolButton &control, const QString &text, QStyle::StandardPixmap glyph,
                               int left) {
        control.setText(text);
        control.setIcon(style()->standardIcon(glyph));
        control.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        control.setAutoRaise(true);
        control.setGeometry(left, 3, 120, 25);
    };

    // The height given here is read back by stackPanels, which places everything below it.
    PSuperior.setGeometry(0, 0, windowWidth, 89);
    LNombreItemActual.place({8, 6, 331, 14});
    LItemActual.place({362, 6, 137, 14});
    LItemActual.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = font();
    bold.setBold(true);
    LItemActual.setFont(bold);
    QPalette navy = palette();
    navy.setColor(QPalette::WindowText, Qt::darkBlue);
    LItemActual.setPalette(navy);
    caption(PSuperior, "Mensaje del Proceso:", {8, 25, 112, 14});
    LMensajeDelProceso.place({122, 25, 377, 14});
    caption(PSuperior, "Ultimo Error:", {8, 43, 72, 13});
    LUltimoError.place({82, 43, 417, 26});
    LUltimoError.setAlignment(Qt::AlignTop);
    LUltimoError.setWordWrap(true);
    caption(PSuperior, "Número de errores producidos:", {8, 71, 160, 14});
    LNumeroDeErroresProducidos.place({170, 71, 329, 14});

    // Its top, 15, and its height, 26, are also inputs of stackPanels.
    PSuperior1.setGeometry(2, 15, windowWidth - 4, 26);
    caption(PSuperior1, "Ultimo tiempo Registrado:", {6, 6, 134, 14});
    LUltimoTiempo.place({142, 6, 110, 14});
    caption(PSuperior1, "Tiempo Transcurrido:", {270, 6, 112, 14});
    LTiempoTranscurrido.place({384, 6, 113, 14});
    GBarraDeAvance.setGeometry(5, 3, 493, 11);

    button(SBVerDetalles, "&Ver Detalles", QStyle::SP_FileDialogDetailedView, 8);
    button(BDetenerProceso, "Detener Proceso", QStyle::SP_BrowserStop, 194);
    button(BSalir, "&Salir", QStyle::SP_DialogCloseButton, 379);
}

// Places the panels from top to bottom, each from the one above. With details, the group box
// starts at 89 and is 34 + 26 = 60 high, the buttons start at 149 and the window is 149 + 31 + 1 =
// 181 high. Without them, the box starts at 0 and is 34 high, and the window is 66 high.
void TFrmInfoP50::stackPanels()
{
    // A hidden panel keeps its height, so the flag decides whether it counts.
    const auto heightOf = [this](const QWidget &details) { return FVerDetalles ? details.height() : 0; };
    PSuperior.setVisible(FVerDetalles);
    PSuperior1.setVisible(FVerDetalles);
    GBTiempos.setGeometry(0, heightOf(PSuperior), windowWidth, 34 + heightOf(PSuperior1));
    PInferior1.setGeometry(2, PSuperior1.y() + heightOf(PSuperior1), windowWidth - 4, 17);
    PInferior.setGeometry(0, GBTiempos.y() + GBTiempos.height(), windowWidth, 31);
    setFixedSize(windowWidth, PInferior.y() + PInferior.height() + 1);
}

void TFrmInfoP50::FormCreate()
{
    FVerDetalles = true;
}

void TFrmInfoP50::BDetenerProcesoClick()
{
    // The message goes first: once the flag is down, MensajeDelProceso ignores its text.
    MensajeDelProceso("DETENIENDO EL PROCESO...");
    FContinuarProceso = false;
}

void TFrmInfoP50::BSalirClick()
{
    close();
}

void TFrmInfoP50::SBVerDetallesClick()
{
    FVerDetalles = !FVerDetalles;
    stackPanels();
}

// The process

void TFrmInfoP50::Inicializar(qint32 pCantidadDeRegistros, bool pResetAll)
{
    // Clears the name through the ordinary start of an item, which also raises the item number and
    // may take the start time of the run. The lines below undo both: the number returns to 0, and
    // a full reset discards the start time.
    NombreItemActual({});
    // Set before MostrarItemActual, which writes this total into its label.
    FItemsAProcesar = pCantidadDeRegistros;
    MostrarItemActual(0);
    // Without a full reset the errors, the start of the run, the buttons and a stop already asked
    // for all stay, so a process can go through several stages as one run.
    if (pResetAll) {
        MostrarNumeroDeErrores(0);
        UltimoError({});
        LUltimoTiempo.display("00m:00s:00ms");
        LTiempoTranscurrido.display("0h:00m:00s");
        BSalir.setEnabled(false);
        BDetenerProceso.setEnabled(true);
        FHoraDeInicioTransAsignada = false;
        // Raised before the message is cleared below; otherwise the text of an earlier stop would
        // remain.
        FContinuarProceso = true;
    }
    MensajeDelProceso({});

    GBarraDeAvance.setMaxValue(FItemsAProcesar);
    GBarraDeAvance.setProgress(0);
    FColorRojo = 0;
    FColorVerde = fullColor;
    // Each half of the items takes one colour through its full range. With 4 items the step is 255
    // / 2 = 127.5. A count of zero gives no step, which avoids dividing by zero.
    FPasosDeColor = FItemsAProcesar > 0 ? fullColor / (FItemsAProcesar / 2.0) : 0;
    showBarColor();

    showAbove(widgetAtWork());
    application().processMessages();
}

void TFrmInfoP50::NombreItemActual(const QString &Value)
{
    // Adds in 64 bits, so that the sum cannot overflow before it is narrowed.
    NombreItemActual(Value, narrow<qint32>(qint64{FItemActual} + 1));
}

void TFrmInfoP50::NombreItemActual(const QString &Value, qint32 pInRegActu)
{
    LNombreItemActual.display(Value);
    MostrarItemActual(pInRegActu);
    FHoraDeInicioItem = now();
    // Only the first item after a full reset sets the start of the run; later ones find the flag
    // already raised.
    if (!std::exchange(FHoraDeInicioTransAsignada, true))
        FHoraDeInicioTrans = FHoraDeInicioItem;
    // A click on the stop button can be handled here, so ContinuarProceso may have changed by the
    // time this returns.
    application().processMessages();
}

void TFrmInfoP50::EmpleadoActual(Extended pIdentificacion, const QString &pNombre)
{
    NombreItemActual(employeeItem(pIdentificacion, pNombre));
}

void TFrmInfoP50::EmpleadoActual(Extended pIdentificacion, const QString &pNombre, qint32 pInRegActu)
{
    NombreItemActual(employeeItem(pIdentificacion, pNombre), pInRegActu);
}

void TFrmInfoP50::ItemActualTerminado()
{
    // Counts from the position of the bar, not from the item number in the label.
    EmpleadoActualTerminado(narrow<qint32>(qint64{GBarraDeAvance.progress()} + 1));
}

void TFrmInfoP50::EmpleadoActualTerminado()
{
    ItemActualTerminado();
}

// From green to yellow over the first half, and from there to red over the second.
void TFrmInfoP50::EmpleadoActualTerminado(qint32 pInRegActu)
{
    MostrarUltimoTiempo();
    MostrarTiempoTranscurrido();
    GBarraDeAvance.setProgress(pInRegActu);
    // Each call moves one colour by one step, whatever the number passed. With 4 items, the first
    // two bring red to 255 and the last two bring green to 0. The limits absorb rounding and extra
    // calls.
    if (GBarraDeAvance.ratio() > 0.5)
        FColorVerde = std::max(FColorVerde - FPasosDeColor, 0.0);
    else
        FColorRojo = std::min(FColorRojo + FPasosDeColor, fullColor);
    showBarColor();
}

void TFrmInfoP50::MensajeDelProceso(const QString &Value)
{
    if (FContinuarProceso)
        LMensajeDelProceso.display(Value);
}

void TFrmInfoP50::UltimoError(const QString &Value)
{
    // Takes the item's name from its label, so an error must be reported before the next item
    // begins.
    LUltimoError.display(Value.isEmpty() ? QString() : LNombreItemActual.text() + ": " + Value);
    if (!Value.isEmpty())
        MostrarNumeroDeErrores(FNumeroDeErroresProducidos + 1);
}

void TFrmInfoP50::Finalizar()
{
    MostrarTiempoTranscurrido();
    // After a stop this has no effect, and the stop's message stays as the last one.
    MensajeDelProceso("PROCESO TERMINADO");
    BSalir.setEnabled(true);
    BDetenerProceso.setEnabled(false);
    GBarraDeAvance.setForeColor(Qt::blue);
}

void TFrmInfoP50::MostrarItemActual(qint32 number)
{
    // Kept as the base from which NombreItemActual numbers the next item.
    FItemActual = number;
    LItemActual.display(QString("%1 de %2").arg(number).arg(FItemsAProcesar));
}

void TFrmInfoP50::MostrarNumeroDeErrores(qint32 count)
{
    FNumeroDeErroresProducidos = count;
    LNumeroDeErroresProducidos.display(QString::number(count));
}

void TFrmInfoP50::MostrarUltimoTiempo()
{
    const TimeParts taken = decodeTime(now() - FHoraDeInicioItem);
    LUltimoTiempo.display(QString::asprintf("%dm:%ds:%dms", taken.minute, taken.second, taken.millisecond));
}

void TFrmInfoP50::MostrarTiempoTranscurrido()
{
    // Measured from the first item, not from Inicializar. A run of 3725 seconds shows as
    // 1h:02m:05s.
    const TimeParts taken = decodeTime(now() - FHoraDeInicioTrans);
    LTiempoTranscurrido.display(QString::asprintf("%dh:%02dm:%02ds", taken.hour, taken.minute, taken.second));
}

void TFrmInfoP50::showBarColor()
{
    // The fractions are cut only here, 127.5 to 127, so they do not add up to an error over many
    // items.
    GBarraDeAvance.setForeColor({static_cast<int>(FColorRojo), static_cast<int>(FColorVerde), 0});
}
