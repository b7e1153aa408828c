/*
 * Turns a grid of field, comparison and value lines into typed conditions. The constructor fills
 * the lines from the conditions it is given, and OK runs acceptIfValid(), which closes the dialog
 * only if conditions() can read what was typed. TVMDBQbe then calls conditions() again for the
 * result. Each line lists the fields in the order of m_fields after one entry for no field, so a
 * combo index leads straight to its field.
 */
#include "ConditionsDialog.h"

#include "runtime/DateFormat.h"
#include "runtime/NumberFormat.h"
#include "runtime/Text.h"
#include "ui/Form.h"
#include "ui/Handlers.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr std::pair<const char *, const char *> comparisons[] = {
    {"=", "igual a"},   {"<>", "distinto de"},       {"<", "menor que"}, {"<=", "menor o igual que"},
    {">", "mayor que"}, {">=", "mayor o igual que"},
};

// A failure leaves as an exception, to which conditions() adds the field's label.
Variant readValue(const FieldDef &field, const QString &text)
{
    if (text.isEmpty())
        throw EConvertError("Falta el valor.");
    switch (field.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
        return field.convert(strToInt(text));
    case FieldType::DateTime:
        // For "12/03/2024 10:30" only "12/03/2024" is checked here. The result is dropped, and the
        // next line converts the whole text.
        strToDate(text.section(u' ', 0, 0)); // A time alone would pass for one in 1899.
        return field.convert(text);
    default:
        // A size of 0 sets no limit. With size 3, "ABC" passes and "ABCD" is refused.
        if (field.size > 0 && text.size() > field.size)
            throw EConvertError(QString("Admite a lo sumo %1 caracteres.").arg(field.size));
        return field.convert(text);
    }
}

} // namespace

ConditionsDialog::ConditionsDialog(FieldDefs fields, const std::vector<Condition> &initial, QWidget *parent)
    : QDialog(parent), m_fields(std::move(fields)), m_grid(new QGridLayout)
{
    setObjectName("ConditionsDialog");
    setWindowTitle("Condiciones de la consulta");
    // This must come before the first addLine(), since the combos and the index arithmetic in
    // conditions() rely on the same list.
    std::erase_if(m_fields, [](const FieldDef &field) { return field.isCalculated; });

    for (int column = 0; const char *title : {"Campo", "Comparación", "Valor"})
        m_grid->addWidget(&makeLabel(*this, {}, title), 0, column++);

    auto &buttons = makeControl<QDialogButtonBox>(*this, {}, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // A button with ResetRole neither accepts nor rejects, so the dialog stays open.
    QPushButton *more = buttons.addButton("A&gregar condición", QDialogButtonBox::ResetRole);
    more->setObjectName("more");
    connect(more, &QPushButton::clicked, this, [this] { addLine().field.setFocus(); });
    connect(&buttons, &QDialogButtonBox::accepted, this,
            [this] { runHandler(*this, [this] { acceptIfValid(); }); });
    connect(&buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    // Ties the dialog to its size hint, so it grows as lines are added.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(&makeLabel(
        *this, {},
        "Se seleccionan los registros que cumplan todas las condiciones; sin condiciones, todos."));
    layout->addLayout(m_grid);
    layout->addWidget(&buttons);

    for (const Condition &condition : initial) {
        // The reference is good only until the next addLine(), which may move the vector's
        // elements.
        const Line &line = addLine();
        line.field.setCurrentIndex(line.field.findData(condition.field));
        line.comparison.setCurrentIndex(line.comparison.findData(condition.comparison));
        // The typed text goes back rather than the value, so a date without a time still stands
        // for its whole day.
        line.value.setText(condition.text);
    }
    if (m_lines.empty())
        addLine();
    m_lines.front().field.setFocus();
}

std::vector<Condition> ConditionsDialog::conditions() const
{
    std::vector<Condition> stated;
    for (const Line &line : m_lines) {
        if (line.field.currentIndex() == 0)
            continue;
        // Entry 0 means no field, so entry 3 is m_fields[2].
        const FieldDef &field = m_fields.at(line.field.currentIndex() - 1);
        // isWholeDay() looks for a space in this text, so a stray one at the end would turn a
        // plain date into a moment.
        const QString text = trim(line.value.text());
        try {
            stated.push_back({field.name.toString(), line.comparison.currentData().toString(),
                              readValue(field, text), text});
        } catch (Exception &error) {
            error.prepend("El valor de " + field.displayLabel() + " no es válido: ");
            throw;
        }
    }
    return stated;
}

ConditionsDialog::Line &ConditionsDialog::addLine()
{
    // Line holds references, so the copies in followField and m_lines name the same three
    // controls.
    const Line line{makeControl<QComboBox>(*this, "field"), makeControl<QComboBox>(*this, "comparison"),
                    makeControl<QLineEdit>(*this, "value")};
    line.field.addItem("(ninguno)");
    for (const FieldDef &field : m_fields)
        line.field.addItem(field.displayLabel(), field.name.toString());
    line.field.setMaxVisibleItems(line.field.count());
    for (const auto &[sql, words] : comparisons)
        line.comparison.addItem(words, QString(sql));
    line.value.setMinimumWidth(150);

    // A value without a field would be dropped in silence, and the clerk would settle everything.
    const auto followField = [line] {
        line.comparison.setEnabled(line.field.currentIndex() != 0);
        line.value.setEnabled(line.field.currentIndex() != 0);
    };
    // Sets the first state by hand, since the signal is not connected yet.
    followField();
    connect(&line.field, &QComboBox::currentIndexChanged, this, followField);

    const int row = m_grid->rowCount();
    // New controls would otherwise come after the buttons in the tab order, as they are created
    // later.
    QWidget *previous = m_lines.empty() ? nullptr : &m_lines.back().value;
    for (int column = 0;
         QWidget * control : std::initializer_list<QWidget *>{&line.field, &line.comparison, &line.value}) {
        m_grid->addWidget(control, row, column++);
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
    return m_lines.emplace_back(line);
}

void ConditionsDialog::acceptIfValid()
{
    // Called for its exception alone: a value that does not fit skips accept().
    conditions();
    accept();
}
