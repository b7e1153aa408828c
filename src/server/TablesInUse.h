#pragma once

#include "data/Connection.h"

/// Every column that decides which requests are settled, what they are paid, or what is posted for them.
std::vector<TableUse> tablesInUse();
