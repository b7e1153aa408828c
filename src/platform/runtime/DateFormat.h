#pragma once

#include "runtime/DateTime.h"
#include "runtime/FormatSettings.h"

#include <optional>

/// Writes a moment by pattern. Letters count in either case:
///
///     d dd ddd dddd   day, and its short and long name     h hh    hour
///     m mm mmm mmmm   month (minutes right after an h)     n nn    minute
///     yy yyyy         year                                 s ss    second
///     ddddd dddddd    short and long date                  z zzz   millisecond
///     t tt            short and long time                  c       date, and time unless midnight
///     am/pm a/p       twelve-hour clock                    /       the user's date separator
///
/// Text in single or double quotes, and every other character, stands as it is. An empty pattern is "c".
QString formatDateTime(const QString &pattern, TDateTime moment);

QString dateToStr(TDateTime moment);
QString dateTimeToStr(TDateTime moment);

/// Reads the user's short date. A two-digit year is the one nearest to today.
std::optional<TDate> tryStrToDate(const QString &text, const FormatSettings &settings = formatSettings());
TDate strToDate(const QString &text);

/// Reads a short date, a time ("14:30", "14:30:05", "14:30:05.250"), or both with blanks between.
TDateTime strToDateTime(const QString &text);
