#pragma once

#include "ConditionsDialog.h"
#include "data/StatementDataSet.h"

#include <QPointer>
#include <QPushButton>

/// The query-by-example button: it asks the clerk for conditions, and opens its dataset on the rows that
/// meet them. The conditions become part of the dataset's statement, and so hold when it is reopened.
class TVMDBQbe : public QPushButton
{
public:
    explicit TVMDBQbe(QWidget *parent);

    /// Runs first. What it raises ends the click.
    std::function<void()> OnClick;
    /// Runs next, and gives the dataset its statement and its parameters.
    std::function<void()> OnSetupParametros;

    void SetDataset(StatementDataSet &dataSet) { m_dataSet = &dataSet; }

private:
    void select();
    void narrowStatement();

    QPointer<StatementDataSet> m_dataSet;
    std::vector<Condition> m_conditions;
};
