#pragma once

#include "data/Connection.h"

#include <optional>

/// What a clerk would do at the window, for a run that has none.
struct UnattendedRun
{
    QString dateText; ///< Meant as dd/MM/yyyy, whatever the locale.
    bool accumulate = false;
    QString reportFile; ///< Empty for no report.
};

struct Options
{
    ConnectionSettings database;
    int company = 1;
    QString user = "VEMLOR";
    std::optional<UnattendedRun> unattended;
    bool help = false;
};

/// Raises when the options are wrong, or make no sense together. The first argument is the program's name.
Options parseOptions(const QStringList &arguments);

QString usage();
