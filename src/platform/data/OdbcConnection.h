#pragma once

#include "data/Connection.h"

/// Connects to the data source `settings.server`. User and password reach the driver as arguments of their
/// own; Qt's driver would splice them into a connection string.
std::unique_ptr<Connection> openOdbc(const ConnectionSettings &settings, const QString &password);
