#pragma once

#include "report/Page.h"

#include <memory>

class QPrinter;

/// The default printer, or else the first, set up for the reports' pages. Raises when there is none:
/// Qt would fall back on a file, and the clerk would wait for paper.
std::unique_ptr<QPrinter> defaultPrinter();

/// Prints behind a progress window, and raises if the printer does not take the job.
void printPages(const Pages &pages, QPrinter &printer);

void savePdf(const Pages &pages, const QString &path);
