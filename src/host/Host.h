#pragma once

#include "Options.h"

enum ExitStatus { Succeeded = 0, EndedWithErrors = 1, Refused = 2, Interrupted = 3 };

/// Starts the session and the application server on `database`, loads the module, lets the clerk or the
/// unattended run work its window, and unloads it. Raises when it cannot start.
ExitStatus hostModule(const Options &options, Connection &database);
