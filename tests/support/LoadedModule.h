#pragma once

#include "DNmZefto.h"
#include "Database.h"
#include "UGnLibre.h"
#include "UINFOP50.h"
#include "UNmZefto.h"

/// The lines of the error list.
QStringList errorLines(TDtmGnLibre &common);

/// A test with the module loaded, for company 1 and the user ANA.
struct LoadedModule : WithServer
{
    LoadedModule();
    ~LoadedModule() override;

    /// Types the date, and presses the query-by-example button.
    void select(const QString &date = "01/01/2000");
    /// Presses Aceptar, and gives the boxes that the clerk then read.
    QStringList accept(bool accumulate);

    QStringList errors() { return errorLines(*DtmGnLibre); }

    const QStringList succeeded{"Proceso terminado exitosamente."};
    const QStringList failed{"Proceso terminado con errores. Por favor verifique."};
};

/// Unloads, and frees what that leaves to the application.
void unloadWholly();
