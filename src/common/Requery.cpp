/*
 * Points a dataset at new parameter values and queries the database again only when needed. All
 * four ReConsultar overloads pass through requery, which either rewinds the open dataset or closes
 * it, assigns the values, checks the inputs and reopens it.
 */
#include "UGnLibre.h"

namespace {

bool ParametrosIguales(TParams &params, const VarArray &values)
{
    for (qsizetype i = 0; i < std::ssize(values); ++i) {
        // A null or unassigned value never counts as equal, so passing one leads to a reopen,
        // although assign then leaves that parameter as it was.
        if (!values[i].hasValue() || params.at(i).value != values[i])
            return false;
    }
    // With no values there is nothing to compare, and the dataset is reopened.
    return !values.empty();
}

/// By the parameter's declared type, and for the other types by the value's own kind.
Variant assignable(const TParam &param, const Variant &value)
{
    switch (param.dataType) {
    case FieldType::SmallInt:
        // 70000 is stored as 4464. The next comparison sets 4464 against 70000, so such a value
        // reopens the dataset on each call.
        return static_cast<qint16>(value.toInteger());
    case FieldType::Text:
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::DateTime:
        return FieldDef{param.name, param.dataType}.convert(value);
    default:
        return value.kind() == Variant::Kind::Unsigned ? value.toInteger() : value;
    }
}

void assign(TParams &params, const VarArray &values)
{
    for (qsizetype i = 0; i < std::ssize(values); ++i) {
        if (values[i].hasValue())
            params.at(i).value = assignable(params.at(i), values[i]);
    }
}

void requireInputs(StatementDataSet &dataSet)
{
    for (int position = 1; const TParam &param : dataSet.params()) {
        if (param.paramType == ParamType::Input && !param.value.hasValue()) {
            throw Exception(QString("No se ha asignado el parámetro %1 de la consulta %2")
                                .arg(position)
                                .arg(dataSet.objectName()));
        }
        ++position;
    }
}

void requery(StatementDataSet &dataSet, const VarArray &values, bool force)
{
    if (!force && dataSet.active() && ParametrosIguales(dataSet.params(), values)) {
        dataSet.first();
        return;
    }
    dataSet.close();
    assign(dataSet.params(), values);
    // Checked after assigning, so a value kept from an earlier call satisfies an input that this
    // call skipped. On failure the dataset stays closed.
    requireInputs(dataSet);
    dataSet.open();
}

} // namespace

void TDtmGnLibre::ReConsultar(TClientDataSet &dataSet, const VarArray &values) const
{
    requery(dataSet, values, /*force=*/false);
}

void TDtmGnLibre::ReConsultar(TClientDataSet &dataSet, const VarArray &values, bool force) const
{
    requery(dataSet, values, force);
}

void TDtmGnLibre::ReConsultar(TADQuery &query, const VarArray &values) const
{
    requery(query, values, /*force=*/false);
}

void TDtmGnLibre::ReConsultar(TADQuery &query, const VarArray &values, bool force) const
{
    requery(query, values, force);
}
