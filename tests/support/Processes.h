#pragma once

#include "Support.h"
#include "data/Connection.h"

#include <QProcess>

struct Finished
{
    int status; ///< -1 after a crash.
    QString output;
    QString errors;

    QStringList lines() const { return output.split(u'\n', Qt::SkipEmptyParts); }
};

Finished waitFor(QProcess &process);
Finished run(const QString &program, const QStringList &arguments);

/// The host's options for settling every demo request, with accumulation.
QStringList settleEverything();

/// Starts the host twice at once on 300 requests that all get legalised, and expects each to be posted once.
void expectOnePostingAcrossRuns(const QStringList &hostOptions, Connection &database);

/// Polls for up to a minute.
bool eventually(const std::function<bool()> &condition);

/// Has four processes draw record numbers at once, with no counter row yet, and expects none to come twice.
void expectDistinctNumbersAcrossProcesses(const ConnectionSettings &database);
