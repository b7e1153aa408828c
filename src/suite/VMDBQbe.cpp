#include "VMDBQbe.h"

#include "ui/Application.h"
#include "ui/Handlers.h"

#include <QScopeGuard>
#include <QStyle>

namespace {

/// The next midnight. The calendar's last day has none, and ends with its last millisecond.
TDateTime endOf(TDate day)
{
    return std::min(day + 1, encodeDateTime({9999, 12, 31}, {23, 59, 59, 999}));
}

/// The condition in SQL. Its values are added to `bound`, under the names of their markers.
QString testFor(const Condition &condition, std::vector<TParam> &bound)
{
    const auto test = [&](const QString &comparison, const Variant &value) {
        const QString marker = "QBE_" + QString::number(bound.size() + 1);
        bound.push_back({marker, value});
        return QString("%1 %2 :%3").arg(condition.field, comparison, marker);
    };

    const QString &comparison = condition.comparison;
    if (!condition.isWholeDay() || comparison == u"<" || comparison == u">=")
        return test(comparison, condition.value);

    const TDateTime end = endOf(condition.value.toDateTime());
    if (comparison == u"<=")
        return test("<", end);
    if (comparison == u">")
        return test(">=", end);
    const QString fromItsStart = test(">=", condition.value);
    return (comparison == u"=" ? "(" : "NOT (") + fromItsStart + " AND " + test("<", end) + u')';
}

} // namespace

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

    QStringList tests;
    std::vector<TParam> bound;
    for (const Condition &condition : m_conditions)
        tests << testFor(condition, bound);
    m_dataSet->setCommandText("SELECT * FROM (" + m_dataSet->commandText() + ") QBE WHERE "
                              + tests.join(" AND "));
    for (const TParam &param : bound)
        m_dataSet->params().set(param.name, param.value);
}
