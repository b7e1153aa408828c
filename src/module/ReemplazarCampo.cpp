/*
 * Swaps a dataset's field for one of another type, reading the old label before the field that
 * holds it is removed.
 */
#include "ReemplazarCampo.h"

TField *ReemplazarCampo(TDataSet &dataSet, const QString &name, FieldType type, bool replace, int size)
{
    if (!replace)
        return nullptr;

    FieldDef definition{name, type, size};
    if (const TField *old = dataSet.findField(name)) {
        definition.label = old->definition().displayLabel();
        dataSet.removeField(*old);
    }
    return &dataSet.addField(std::move(definition));
}
