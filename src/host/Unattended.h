#pragma once

#include "Host.h"

class QWidget;

/// Works the module's real window as a clerk would, and prints the error list and every message box on
/// standard output. The module does not know that nobody is there. A signal to stop presses the stop
/// button.
ExitStatus settleUnattended(QWidget &window, const UnattendedRun &run);
