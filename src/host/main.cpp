#include "Host.h"

#include <QApplication>

#include <iostream>

namespace {

/// Qt's warnings mean nothing to a clerk. Where Qt would abort, as it does when it cannot reach the display,
/// the host could not start.
void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::cerr << "No se pudo iniciar la interfaz gráfica: " << message.toStdString() << std::endl;
        std::_Exit(Refused);
    }
}

void chooseDisplay(const Options &options)
{
    if (options.unattended) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qunsetenv("QT_QPA_PLATFORMTHEME"); // A desktop's theme would look for the desktop's display.
        qputenv("QT_NO_GLIB", "1");        // Qt's own event loop is the cheaper one to poll.
        return;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        throw Exception(
            "No hay una pantalla en la que mostrar la ventana. Use --settle para liquidar sin ella.");
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(quietMessages);
    try {
        const Options options = parseOptions(QStringList(argv, argv + argc));
        if (options.help) {
            std::cout << usage().toStdString() << std::endl;
            return Succeeded;
        }
        const std::unique_ptr<Connection> database = openConnection(options.database);
        chooseDisplay(options);
        int ownArguments = 1; // The options are the host's, not Qt's.
        const QApplication qt(ownArguments, argv);
        return hostModule(options, *database);
    } catch (const std::exception &error) {
        std::cerr << error.what() << std::endl;
        return Refused;
    }
}
