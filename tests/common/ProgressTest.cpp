/*
 * Drives the progress window the way a long process does. Inicializar sets the number of items,
 * each item is then begun and finished, and Finalizar ends the run. After every step the tests
 * read the labels, the bar and the buttons directly. Times come from a replaceable clock, so the
 * expected texts are exact.
 */
#include "Support.h"
#include "UINFOP50.h"
#include "ui/Application.h"

struct Progress : Test
{
    TFrmInfoP50 window{application()};
};

TEST_F(Progress, GoesFromGreenThroughYellowToRed)
{
    // The first and last runs finish one item more than announced, and the bar must stop at the
    // announced number. Full red is not reached by every count: three items end at #aa0000.
    const std::pair<int, QStringList> cases[] = {{1, {"#000000", "#000000"}},
                                                 {2, {"#ffff00", "#ff0000"}},
                                                 {3, {"#aaff00", "#aa5500", "#aa0000"}},
                                                 {0, {"#00ff00"}}};
    for (const auto &[items, colors] : cases) {
        window.Inicializar(items, true);
        for (const QString &color : colors) {
            window.ItemActualTerminado();
            EXPECT_EQ(window.GBarraDeAvance.foreColor().name(), color) << items;
        }
        EXPECT_EQ(window.GBarraDeAvance.progress(), items);
    }
    window.Finalizar();
    EXPECT_EQ(window.GBarraDeAvance.foreColor(), Qt::blue);
}

TEST_F(Progress, ShowsItemsTimesAndErrors)
{
    // The clock reads this variable by reference, so assigning to it moves the time on for the
    // window.
    TDateTime time = at(2026, 1, 1, 8);
    const ScopedClock clock([&] { return time; });
    window.Inicializar(25, true);
    EXPECT_EQ(window.LItemActual.text(), "0 de 25");

    time = at(2026, 1, 1, 9); // The process is timed from its first item.
    window.EmpleadoActual(123.6, "<b>Ana");
    window.UltimoError("sin escala");
    // Counted from nine o'clock this is 1h:02m:07s; counted from Inicializar at eight it would be
    // an hour more.
    time = at(2026, 1, 1, 10, 2, 7, 45);
    window.EmpleadoActualTerminado();
    EXPECT_EQ(window.LItemActual.text(), "1 de 25");
    EXPECT_EQ(window.LUltimoError.text(), "124   <b>Ana: sin escala");
    // A name may contain markup, as <b>Ana does, and must be shown literally.
    EXPECT_EQ(window.LUltimoError.textFormat(), Qt::PlainText);
    EXPECT_EQ(window.LUltimoTiempo.text(), "2m:7s:45ms");
    EXPECT_EQ(window.LTiempoTranscurrido.text(), "1h:02m:07s");

    // The given number 20 replaces the count and is not added to it. An empty error clears the
    // label without raising the number of errors.
    window.EmpleadoActual(5, "Luis", 20);
    window.UltimoError("");
    window.EmpleadoActualTerminado(20);
    EXPECT_EQ(window.LItemActual.text(), "20 de 25");
    EXPECT_EQ(window.GBarraDeAvance.progress(), 20);
    EXPECT_EQ(window.LUltimoError.text(), "");
    EXPECT_EQ(window.LNumeroDeErroresProducidos.text(), "1");
}

TEST_F(Progress, ButtonsStopFoldAndClose)
{
    window.Inicializar(2, false);
    EXPECT_FALSE(window.ContinuarProceso());
    window.Inicializar(2, true);
    EXPECT_FALSE(window.BSalir.isEnabled());

    window.SBVerDetalles.click();
    EXPECT_EQ(window.size(), QSize(507, 66));
    EXPECT_FALSE(window.LItemActual.isVisible());
    window.SBVerDetalles.click();
    EXPECT_EQ(window.size(), QSize(507, 181));

    // The stop request must outlast Finalizar. BSalir is disabled during the run, and click() does
    // nothing on a disabled button, so the window can only disappear if Finalizar has enabled it
    // again.
    window.BDetenerProceso.click();
    window.Finalizar();
    EXPECT_FALSE(window.ContinuarProceso());
    EXPECT_EQ(window.LMensajeDelProceso.text(), "DETENIENDO EL PROCESO...");
    window.BSalir.click();
    EXPECT_FALSE(window.isVisible());
}
