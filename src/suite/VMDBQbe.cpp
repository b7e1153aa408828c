#include "VMDBQbe.h"

#include "ui/Application.h"
#include "ui/Messages.h"

#include <QScopeGuard>
#include <QStyle>

TVMDBQbe::TVMDBQbe(QWidget *parent) : QPushButton("C&onsultar", parent)
{
    setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    setToolTip("Seleccionar los registros");
    onClick(*this, this, &TVMDBQbe::select);
}

void TVMDBQbe::select()
{
    if (OnClick)
        OnClick();
    if (!m_dataSet)
        throw Exception("La consulta no tiene un conjunto de datos.");

    // If the clerk cancels, the rows on show stay, and so must the statement that will reopen them.
    auto restore = qScopeGuard([this, text = m_dataSet->commandText(), params = m_dataSet->params()] {
        m_dataSet->setCommandText(text);
        m_dataSet->params() = params;
    });
    if (OnSetupParametros)
        OnSetupParametros();
    ConditionsDialog dialog(m_dataSet->fieldDefs(), m_conditions, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    restore.dismiss();

    m_conditions = dialog.conditions();
    narrowStatement();
    const WaitCursor hourglass;
    m_dataSet->reopen();
}

// The statement is wrapped, not edited. Only names from the dataset's own list and comparisons from the
// dialog's reach its text; what the clerk typed is bound.
void TVMDBQbe::narrowStatement()
{
    if (m_conditions.empty())
        return;
    const auto marker = [](qsizetype index) { return "QBE_" + QString::number(index + 1); };

    QStringList tests;
    for (const Condition &condition : m_conditions)
        tests << QString("%1 %2 :%3").arg(condition.field, condition.comparison, marker(tests.size()));
    m_dataSet->setCommandText("SELECT * FROM (" + m_dataSet->commandText() + ") QBE WHERE "
                              + tests.join(" AND "));
    for (qsizetype index = 0; const Condition &condition : m_conditions)
        m_dataSet->params().set(marker(index++), condition.value);
}
