/*
 * Keeps the parameter list in step with the statement it belongs to. The markers in the text set
 * the list, a server's declaration may add names or types, and values are then set by name and
 * read back by name and place when a statement is bound.
 */
#include "data/Params.h"

#include "data/SqlText.h"

namespace {

EDatabaseError notFound(const Identifier &name)
{
    return EDatabaseError("No se encontró el parámetro '" + name.toString() + "'.");
}

} // namespace

void TParams::takeMarkersOf(const QString &sql)
{
    const std::vector<Identifier> names = parameterNames(sql);
    std::vector<TParam> params;
    params.reserve(names.size());
    for (const Identifier &name : names) {
        // This searches the old list, which stays whole until the loop ends. With :A, :B, :A both
        // new entries for A copy the first old one.
        const TParam *known = find(name);
        params.push_back(known ? *known : TParam{name});
    }
    m_params = std::move(params);
}

void TParams::declare(const FieldDefs &declared)
{
    for (const FieldDef &definition : declared) {
        // A name declared twice is added once, and the later type wins.
        if (!find(definition.name))
            m_params.push_back({definition.name});
        for (TParam &param : m_params) {
            if (param.name == definition.name)
                param.dataType = definition.type;
        }
    }
}

void TParams::set(const Identifier &name, const Variant &value)
{
    bool found = false;
    for (TParam &param : m_params) {
        if (param.name == name) {
            param.value = value;
            found = true;
        }
    }
    if (!found)
        throw notFound(name);
}

const Variant &TParams::valueFor(const Identifier &name, qsizetype place) const
{
    // The list is nearly always in the statement's order, which spares a wide insert its searches.
    if (place < count() && m_params[place].name == name
        && m_params[place].value.kind() != Variant::Kind::Unassigned)
        return m_params[place].value;
    // An unassigned entry gives way to the first of its name, whose value is returned even if that
    // is unassigned too.
    if (const TParam *param = find(name))
        return param->value;
    throw notFound(name);
}

const TParam *TParams::find(const Identifier &name) const
{
    const auto param = std::find_if(begin(), end(), [&](const TParam &p) { return p.name == name; });
    return param == end() ? nullptr : &*param;
}
