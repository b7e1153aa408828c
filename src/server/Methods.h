#pragma once

#include "data/Connection.h"

/// Runs the statement in element 0. The further elements are its parameters, in the order they stand in it.
void EjecutarSQL(Connection &connection, const VarArray &request);

/// The names of a country, a department, a municipality and a locality, for as many codes as were sent.
/// A place that is not found is "NO EXISTE", but locality 0 is no place and has no name.
VarArray DiviPol(Connection &connection, const VarArray &codes);
