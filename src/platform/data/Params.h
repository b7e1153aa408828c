#pragma once

#include "data/FieldDef.h"

enum class ParamType { Unknown, Input, Output, InputOutput, Result };

struct TParam
{
    Identifier name;
    /// It is bound with the type of this value, whatever type was declared.
    Variant value;
    FieldType dataType = FieldType::Unknown;
    ParamType paramType = ParamType::Input;
};

/// The parameters of a statement: one entry for each place where a name stands.
class TParams
{
public:
    TParams() = default;
    TParams(std::initializer_list<TParam> params) : m_params(params) {}
    explicit TParams(std::vector<TParam> params) : m_params(std::move(params)) {}

    qsizetype count() const { return std::ssize(m_params); }
    auto begin() const { return m_params.begin(); }
    auto end() const { return m_params.end(); }
    TParam &at(qsizetype index) { return itemAt(m_params, index); }

    /// Becomes the list of the statement's markers. A name that stays keeps its value and its types.
    void takeMarkersOf(const QString &sql);

    /// Gives parameters their data types, and adds those of a statement that only the server holds.
    void declare(const FieldDefs &declared);

    /// Sets every entry of that name.
    void set(const Identifier &name, const Variant &value);

    /// The value for the marker `name`, the statement's marker number `place`.
    const Variant &valueFor(const Identifier &name, qsizetype place) const;

private:
    const TParam *find(const Identifier &name) const;

    std::vector<TParam> m_params;
};
