#pragma once

#include "data/Connection.h"

/// Opens an existing file; a missing one is never created. Date-times are stored as the text
/// "YYYY-MM-DD HH:MM:SS.mmm", and every commit is on the disk before it returns.
std::unique_ptr<Connection> openSqlite(const ConnectionSettings &settings);
