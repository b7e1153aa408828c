#pragma once

#include "data/DataSet.h"

/// Puts a stored field of another type in the place of a closed dataset's field, at the end of its list and
/// with its label; a name that the dataset lacks is only added. Without `replace` it only gives null.
TField *ReemplazarCampo(TDataSet &dataSet, const QString &name, FieldType type, bool replace, int size);
