/*
 * Keeps a statement's text and its parameters in step, and binds new values only after closing the
 * dataset.
 */
#include "data/StatementDataSet.h"

void StatementDataSet::setCommandText(const QString &text)
{
    m_commandText = text;
    m_params.takeMarkersOf(text);
}

void StatementDataSet::setSql(const QStringList &lines)
{
    constexpr QLatin1String lineBreak("\r\n");
    // Without the test, an empty list would give a lone line break.
    setCommandText(lines.isEmpty() ? QString() : lines.join(lineBreak) + lineBreak);
}

void StatementDataSet::reopen(std::initializer_list<TParam> values)
{
    closeAndBind(values);
    open();
}

void StatementDataSet::closeAndBind(std::initializer_list<TParam> values)
{
    close();
    for (const TParam &param : values)
        m_params.set(param.name, param.value);
}
