#pragma once

#include "report/Page.h"

/// Breaks an item's text into lines, placed in its frame. There is at least one, be it empty.
std::vector<TextLine> typeset(const ReportItem &item, const QString &text);

/// The text without its <b> and </b>.
QString withoutMarkup(const QString &text);
