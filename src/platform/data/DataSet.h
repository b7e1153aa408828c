#pragma once

#include "data/Field.h"
#include "data/RowChange.h"

#include <QHash>
#include <QObject>

#include <functional>

/// Rows in memory with a cursor over them. A subclass says where the rows come from and where the posted
/// changes go.
class TDataSet : public QObject
{
    Q_OBJECT

public:
    TDataSet(QObject *owner, const QString &name);

    /// Fills the calculated fields of the current row, whenever the cursor comes to a row.
    std::function<void()> onCalcFields;
    /// Decides, when the dataset is opened, whether the current row is part of it.
    std::function<bool(const TDataSet &)> filter;

    // Persistent fields are added while the dataset is closed. One without any gets a field for each column.
    TField &addField(FieldDef definition);
    void addFields(const FieldDefs &definitions);
    /// Takes the field off the list. It lives on with the dataset, so references to it stay good.
    void removeField(const TField &field);

    FieldDefs fieldDefs() const;
    TField *findField(const Identifier &name) const { return m_fieldsByName.value(name); }
    TField &operator[](const Identifier &name) const;

    void open();
    /// Discards the rows, and with them whatever was not posted or not applied.
    void close();
    bool active() const { return m_state != State::Closed; }

    bool isEmpty() const { return m_rows.empty(); }
    int recordCount() const { return static_cast<int>(m_rows.size()); }
    bool eof() const { return m_eof; }
    void first();
    void next();
    /// Moves to the first row whose fields equal the values; stays put if there is none.
    bool locate(const std::vector<Identifier> &keyFields, const VarArray &values);

    /// Lets `reader` see another row through the fields, and leaves the cursor as it was.
    void peek(int row, const std::function<void()> &reader);

    void edit();
    void append();
    /// Sets every field of the row being edited to null.
    void clearFields();
    void post();
    /// Removes every row from memory.
    void emptyDataSet();

    int changeCount() const { return static_cast<int>(m_changes.size()); }

Q_SIGNALS:
    /// The dataset was opened, closed or emptied.
    void rowsReplaced();

protected:
    virtual RowSet fetch() = 0;
    /// Whether posted rows are kept as changes to apply.
    virtual bool logsChanges() const = 0;

    void openOn(RowSet rowSet);
    const std::vector<RowChange> &changes() const { return m_changes; }
    /// After an apply: only the refused changes stay pending.
    void keepRefused(const std::vector<Refusal> &refusals);
    /// Offers the pending changes one by one. Each that `write` takes leaves with its row, also if a later
    /// one raises.
    void applyEach(const std::function<bool(const RowChange &)> &write);
    EDatabaseError error(const QString &text) const;

private:
    friend class TField;

    enum class State { Closed, Browsing, Editing, Inserting };

    const Variant &read(const TField &field) const;
    Variant &writable(const TField &field);

    void bindFields(const Columns &columns);
    TField &listField(FieldDef definition);
    void replaceRows(std::vector<Row> rows);
    void moveTo(std::size_t row);
    void calculate();
    bool isEditing() const { return m_state == State::Editing || m_state == State::Inserting; }
    void requireBrowsing() const;
    void requireClosed() const;

    std::vector<std::unique_ptr<TField>> m_fields;
    std::vector<std::unique_ptr<TField>> m_removedFields;
    QHash<Identifier, TField *> m_fieldsByName;
    bool m_persistentFields = false;

    State m_state = State::Closed;
    Columns m_columns;
    std::vector<Row> m_rows;
    std::size_t m_cursor = 0;
    bool m_eof = true;
    Row m_edited;
    Row m_calculated;
    bool m_calculating = false;
    std::vector<RowChange> m_changes;
};
