/*
 * Holds rows in memory behind a cursor and gives the fields their values by slot. Opening binds
 * the fields to the columns, applies the filter and installs the rows. After that a field reads
 * through read and writes through writable, into a buffer that post puts back among the rows.
 * Posted changes may be logged with their before and after, until a subclass applies them. The
 * state decides what is allowed: the field list changes only while closed, and the cursor moves
 * only while no row is being edited.
 */
#include "data/DataSet.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

TDataSet::TDataSet(QObject *owner, const QString &name) : QObject(owner)
{
    setObjectName(name);
}

// Fields

TField &TDataSet::addField(FieldDef definition)
{
    requireClosed();
    m_persistentFields = true;
    // A changed list voids the binding, or bindFields would take the same columns as already bound
    // and skip the new field.
    m_columns.reset();
    return listField(std::move(definition));
}

void TDataSet::addFields(const FieldDefs &definitions)
{
    for (const FieldDef &definition : definitions)
        addField(definition);
}

void TDataSet::removeField(const TField &field)
{
    requireClosed();
    const auto listed =
        std::find_if(m_fields.begin(), m_fields.end(), [&](auto &f) { return f.get() == &field; });
    if (listed == m_fields.end())
        return;
    m_fieldsByName.remove(field.definition().name);
    m_removedFields.push_back(std::move(*listed));
    m_fields.erase(listed);
    m_columns.reset();
}

FieldDefs TDataSet::fieldDefs() const
{
    FieldDefs definitions;
    for (const auto &field : m_fields)
        definitions.push_back(field->definition());
    return definitions;
}

TField &TDataSet::operator[](const Identifier &name) const
{
    if (TField *field = findField(name))
        return *field;
    throw error("No se encontró el campo '" + name.toString() + "'.");
}

TField &TDataSet::listField(FieldDef definition)
{
    TField &field = *m_fields.emplace_back(std::make_unique<TField>(*this, std::move(definition)));
    m_fieldsByName.insert(field.definition().name, &field);
    return field;
}

void TDataSet::bindFields(const Columns &columns)
{
    // The slots still hold for columns that are already bound, so reopening on them skips the
    // search.
    if (columns == m_columns)
        return;
    // Set again only at the end, so that a throw below leaves no half-made binding for the next
    // opening to accept.
    m_columns.reset();
    if (!m_persistentFields) {
        m_fieldsByName.clear();
        m_fields.clear();
        for (const FieldDef &column : *columns)
            listField(column);
    }

    m_calculated.clear();
    for (const auto &field : m_fields) {
        const FieldDef &definition = field->definition();
        if (definition.isCalculated) {
            // A calculated field's slot counts within m_calculated, any other's within the row.
            // With columns A, B and fields B, calculated X, A the slots are 1, 0, 0.
            field->m_slot = m_calculated.size();
            m_calculated.emplace_back();
            continue;
        }
        const auto column = std::find_if(columns->begin(), columns->end(),
                                         [&](const FieldDef &c) { return c.name == definition.name; });
        if (column == columns->end())
            throw error("La consulta no trae el campo '" + definition.name.toString() + "'.");
        field->m_slot = column - columns->begin();
    }
    m_columns = columns;
}

const Variant &TDataSet::read(const TField &field) const
{
    // The result is a reference, so the null of a dataset without rows has to outlive the call.
    static const Variant none = Null;
    if (!active())
        throw error("No se puede leer un conjunto de datos cerrado.");
    if (field.definition().isCalculated)
        return m_calculated.at(field.m_slot);
    // Comes before the test for emptiness, so that the first row inserted can be read while m_rows
    // has none.
    if (isEditing())
        return m_edited.at(field.m_slot);
    return isEmpty() ? none : m_rows[m_cursor].at(field.m_slot);
}

Variant &TDataSet::writable(const TField &field)
{
    // While onCalcFields runs, calculated fields can be written without an edit; stored ones
    // cannot.
    if (field.definition().isCalculated && (m_calculating || isEditing()))
        return m_calculated.at(field.m_slot);
    if (!isEditing())
        throw error("El conjunto de datos no está en modo de edición ni de inserción.");
    return m_edited.at(field.m_slot);
}

// Opening and closing

void TDataSet::open()
{
    if (!active())
        openOn(fetch());
}

void TDataSet::openOn(RowSet rowSet)
{
    requireClosed();
    // Bound before the state changes, so a missing column raises with the dataset still closed.
    bindFields(rowSet.columns);
    // From here a throw, as from the filter or onCalcFields, must not leave the dataset half open.
    auto closeOnFailure = qScopeGuard([this] { close(); });
    m_state = State::Browsing;
    if (filter) {
        // The filter reads through the fields, so all the rows are put in place first and the
        // cursor is walked over them. It is set directly and not by moveTo, so onCalcFields does
        // not run for these rows.
        m_rows = std::exchange(rowSet.rows, {});
        for (m_cursor = 0; m_cursor < m_rows.size(); ++m_cursor) {
            if (filter(*this))
                rowSet.rows.push_back(m_rows[m_cursor]);
        }
    }
    replaceRows(std::move(rowSet.rows));
    closeOnFailure.dismiss();
}

void TDataSet::close()
{
    if (!active())
        return;
    // Set before rowsReplaced is emitted, so that a listener finds the dataset closed.
    m_state = State::Closed;
    m_changes.clear();
    replaceRows({});
}

void TDataSet::emptyDataSet()
{
    // A row being edited is given up with the rest, where requireBrowsing would otherwise refuse.
    if (isEditing())
        m_state = State::Browsing;
    requireBrowsing();
    m_changes.clear();
    replaceRows({});
}

void TDataSet::replaceRows(std::vector<Row> rows)
{
    m_rows = std::move(rows);
    moveTo(0);
    Q_EMIT rowsReplaced();
}

// The cursor

void TDataSet::first()
{
    requireBrowsing();
    moveTo(0);
}

void TDataSet::next()
{
    requireBrowsing();
    // At the last row only eof changes: from the first of three rows, the third call leaves the
    // cursor at 2. The sum is on the left because size() - 1 would wrap around in an empty
    // dataset.
    if (m_cursor + 1 < m_rows.size())
        moveTo(m_cursor + 1);
    else
        m_eof = true;
}

bool TDataSet::locate(const std::vector<Identifier> &keyFields, const VarArray &values)
{
    requireBrowsing();
    const auto matches = [this](const Identifier &name, const Variant &value) {
        return (*this)[name].value() == value;
    };
    // Puts the cursor back if nothing matches or a conversion raises; only a match commits the
    // move.
    QScopedValueRollback cursor(m_cursor);
    for (m_cursor = 0; m_cursor < m_rows.size(); ++m_cursor) {
        // The lengths are compared too, so two key fields against one value match no row.
        if (std::equal(keyFields.begin(), keyFields.end(), values.begin(), values.end(), matches)) {
            cursor.commit();
            moveTo(m_cursor);
            return true;
        }
    }
    return false;
}

void TDataSet::peek(int row, const std::function<void()> &reader)
{
    itemAt(m_rows, row);
    // Browsing makes the fields read m_rows and not the edit buffer. All three guards undo their
    // part even if the reader raises, so an edit in progress goes on as before.
    const QScopedValueRollback state(m_state, State::Browsing);
    const QScopedValueRollback cursor(m_cursor, static_cast<std::size_t>(row));
    const QScopedValueRollback calculated(m_calculated);
    calculate();
    reader();
}

void TDataSet::moveTo(std::size_t row)
{
    m_cursor = row;
    // An empty dataset is at its end at once, so a loop that tests eof first does not run.
    m_eof = isEmpty();
    calculate();
}

void TDataSet::calculate()
{
    if (m_calculated.empty())
        return;
    // What onCalcFields leaves alone must be null, and not a value of the row before.
    std::fill(m_calculated.begin(), m_calculated.end(), Null);
    if (onCalcFields && !isEmpty()) {
        const QScopedValueRollback calculating(m_calculating, true);
        onCalcFields();
    }
}

// Editing

void TDataSet::edit()
{
    requireBrowsing();
    if (isEmpty())
        throw error("No hay un registro para editar.");
    // Edits go to a copy, so m_rows holds the old values until post.
    m_edited = m_rows[m_cursor];
    m_state = State::Editing;
}

void TDataSet::append()
{
    // A new row that an error left half filled is given up, or it would block every later one.
    if (m_state != State::Inserting)
        requireBrowsing();
    m_edited.assign(m_columns->size(), Variant());
    m_state = State::Inserting;
}

void TDataSet::clearFields()
{
    for (const auto &field : m_fields)
        writable(*field) = Null;
}

void TDataSet::post()
{
    if (!isEditing())
        throw error("El conjunto de datos no está en modo de edición ni de inserción.");
    // The checks come before anything is changed, so a refusal leaves the row in editing and it
    // can be completed.
    for (const auto &field : m_fields) {
        const FieldDef &definition = field->definition();
        if (definition.isRequired && !definition.isAutoIncrement && field->isNull())
            throw error("El campo '" + definition.name.toString() + "' debe tener un valor.");
    }

    if (m_state == State::Inserting) {
        // An empty row is added first, so that insert and edit share the steps below. It also
        // becomes the empty "before" of a logged insert.
        m_cursor = m_rows.size();
        m_rows.emplace_back();
    }
    // Has to come before the buffer is moved away, since the log takes a copy of it. The old row
    // can be moved out, as its place is overwritten next.
    if (logsChanges())
        m_changes.push_back({m_columns, std::move(m_rows[m_cursor]), m_edited});
    m_rows[m_cursor] = std::move(m_edited);
    m_state = State::Browsing;
    // The cursor is already there; this renews eof and the calculated fields.
    moveTo(m_cursor);
}

void TDataSet::keepRefused(const std::vector<Refusal> &refusals)
{
    std::vector<RowChange> refused;
    refused.reserve(refusals.size());
    // A refusal names its change by its place in the list that was sent, so the list must not
    // change between the sending and this call.
    for (const Refusal &refusal : refusals)
        refused.push_back(std::move(m_changes.at(refusal.change)));
    m_changes = std::move(refused);
}

void TDataSet::applyEach(const std::function<bool(const RowChange &)> &write)
{
    // Runs on every way out and rebuilds the rows from what is still pending. If the first of
    // three changes is written and the second raises, the second and third remain.
    const auto keepPendingRows = qScopeGuard([this] {
        std::vector<Row> pending;
        pending.reserve(m_changes.size());
        for (const RowChange &change : m_changes)
            pending.push_back(change.after);
        replaceRows(std::move(pending));
    });
    for (auto change = m_changes.begin(); change != m_changes.end();)
        change = write(*change) ? m_changes.erase(change) : change + 1;
}

// Errors

EDatabaseError TDataSet::error(const QString &text) const
{
    return EDatabaseError(objectName() + ": " + text);
}

void TDataSet::requireBrowsing() const
{
    if (!active())
        throw error("No se puede realizar esta operación en un conjunto de datos cerrado.");
    if (isEditing())
        throw error("Hay un registro en edición sin confirmar.");
}

void TDataSet::requireClosed() const
{
    if (active())
        throw error("No se puede realizar esta operación en un conjunto de datos abierto.");
}
