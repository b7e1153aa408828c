#pragma once

#include "data/DataSet.h"
#include "data/Params.h"

#include <QStringList>

/// A dataset whose rows answer a statement with parameters.
class StatementDataSet : public TDataSet
{
public:
    using TDataSet::TDataSet;

    /// What the next opening sends.
    const QString &commandText() const { return m_commandText; }

    // Setting the statement makes its ":NAME" markers the parameters, at once.
    void setCommandText(const QString &text);
    /// The statement as lines, each followed by a carriage return and line feed.
    void setSql(const QStringList &lines);

    TParams &params() { return m_params; }

    /// Closes the dataset, sets the parameters by name, and opens it again.
    void reopen(std::initializer_list<TParam> values = {});

protected:
    void closeAndBind(std::initializer_list<TParam> values);

private:
    QString m_commandText;
    TParams m_params;
};
