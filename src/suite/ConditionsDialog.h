#pragma once

#include "data/FieldDef.h"

#include <QDialog>

class QComboBox;
class QGridLayout;
class QLineEdit;

struct Condition
{
    QString field;
    QString comparison; ///< An SQL operator.
    Variant value;      ///< In the field's type.
    QString text;       ///< The value as it was typed.

    /// A date that was given without a time stands for all of its day.
    bool isWholeDay() const { return value.kind() == Variant::Kind::Date && !text.contains(u' '); }
};

/// Asks for conditions on a dataset's stored fields. It stays open while a value does not fit its field.
class ConditionsDialog : public QDialog
{
public:
    ConditionsDialog(FieldDefs fields, const std::vector<Condition> &initial, QWidget *parent);

    /// Those of the lines in which a field is chosen.
    std::vector<Condition> conditions() const;

private:
    struct Line
    {
        QComboBox &field;
        QComboBox &comparison;
        QLineEdit &value;
    };

    Line &addLine();
    void acceptIfValid();

    FieldDefs m_fields;
    QGridLayout *m_grid;
    std::vector<Line> m_lines;
};
