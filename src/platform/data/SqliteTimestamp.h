#pragma once

#include "runtime/DateTime.h"

#include <optional>
#include <string_view>

/// The text under which a moment is stored, "YYYY-MM-DD HH:MM:SS.mmm". Such texts sort as their moments do.
QByteArray sqliteTimestamp(TDateTime moment);

/// Reads an ISO calendar date, with or without its dashes, and the time that may follow after a blank or a T.
/// What is finer than a millisecond is dropped. So is a time zone, as a server's TIMESTAMP column drops it.
std::optional<TDateTime> readTimestamp(std::string_view text);
