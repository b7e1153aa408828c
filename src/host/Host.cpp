#include "Host.h"

#include "HostFrame.h"
#include "ModuleFile.h"
#include "NmZeftoServer.h"
#include "Ugnproce.h"
#include "Unattended.h"
#include "ui/Application.h"

#include <QApplication>
#include <QDir>

namespace {

void requireCompany(const Options &options, Connection &database)
{
    try {
        const RowSet found = database.select("SELECT COD_EMPR FROM GN_EMPRE WHERE COD_EMPR = :COD_EMPR",
                                             {{"COD_EMPR", options.company}});
        if (found.rows.empty())
            throw Exception(QString("La empresa %1 no existe.").arg(options.company));
    } catch (Exception &error) {
        error.prepend("No se puede trabajar con la base de datos " + options.database.name() + ": ");
        throw;
    }
}

/// What the suite sets outside its modules.
void startSession(const Options &options)
{
    application().tag = options.company;
    gStCodiUsua = options.user;
    gStDriver = options.database.driverName;
    gInSessionID = static_cast<qint32>(QCoreApplication::applicationPid());
    installationDatabase() = options.database;
}

// The module has no use for the password, so it is not given one.
ModuleSession sessionOf(const Options &options)
{
    return {.protocol = "LOCAL",
            .alias = options.database.name(),
            .server = "localhost",
            .user = options.user,
            .company = QString::number(options.company),
            .versionAndDate = HOST_VERSION ";"};
}

} // namespace

ExitStatus hostModule(const Options &options, Connection &database)
{
    requireCompany(options, database);
    startSession(options);
    NmZeftoServer server(database);
    const AppServerRegistration registration(NmZeftoServer::name, server);

    HostFrame frame; // First, so that the module frees its window before the frame would.
    ModuleFile module(QDir(QCoreApplication::applicationDirPath()).filePath("../lib/CNmZefto.wqpx"));
    TForm &window = module.load(sessionOf(options));
    frame.embed(window, [&module](QSize size) { module.resize(size); });
    frame.show();
    if (options.unattended)
        return settleUnattended(window, *options.unattended);

    // The loop ends only when every handler has returned, a run included; the unloading comes after.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&window, &TForm::closed, &frame, [] { QCoreApplication::exit(); });
    QApplication::exec();
    return Succeeded;
}
