/*
 * Shows a dataset as a table through a model that reads a row when one of its cells is first asked
 * for. The grid hands its columns to the model, which caches the texts of whole rows. When the
 * dataset replaces its rows or is destroyed, the model resets and drops the cache. The grid widens
 * its columns after a reset and on vertical scrolling.
 */
#include "ui/DBGrid.h"

#include "runtime/Text.h"
#include "ui/Handlers.h"
#include "ui/Messages.h"

#include <QCache>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>

namespace {

class DataSetModel : public QAbstractTableModel
{
public:
    DataSetModel(TDataSet &dataSet, const std::vector<GridColumn> &columns, QWidget &grid)
        : QAbstractTableModel(&grid), m_grid(grid), m_dataSet(&dataSet)
    {
        // Kept in the order of the columns, so a column's index also finds its field here.
        for (const GridColumn &column : columns)
            m_fields.push_back(dataSet[column.fieldName].definition());
        connect(&dataSet, &TDataSet::rowsReplaced, this, &DataSetModel::reset);
        // QPointers are already null when this signal comes, so after the reset rowCount gives 0
        // and no row is read.
        connect(&dataSet, &QObject::destroyed, this, &DataSetModel::reset);
    }

    int rowCount(const QModelIndex &) const override { return m_dataSet ? m_dataSet->recordCount() : 0; }
    int columnCount(const QModelIndex &) const override { return static_cast<int>(m_fields.size()); }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return m_fields.at(section).displayLabel();
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // A row whose reading failed may have fewer texts than columns; value() gives an empty one
        // for the rest.
        if (role == Qt::DisplayRole)
            return textsOf(index.row()).value(index.column());
        if (role == Qt::TextAlignmentRole && isNumeric(m_fields.at(index.column()).type))
            return (Qt::AlignRight | Qt::AlignVCenter).toInt();
        return {};
    }

private:
    static bool isNumeric(FieldType type)
    {
        return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::Float;
    }

    void reset()
    {
        beginResetModel();
        // Rows are cached by number, and a number may mean another record once the rows are
        // replaced. This has to happen before endResetModel, which sets the views reading again.
        m_rowsInView.clear();
        m_failureShown = false;
        endResetModel();
    }

    QStringList textsOf(int row) const
    {
        if (const QStringList *known = m_rowsInView.object(row))
            return *known;
        QStringList texts;
        try {
            m_dataSet->peek(row, [&] {
                for (const FieldDef &field : m_fields)
                    texts << withoutTrailingBlanks((*m_dataSet)[field.name].asString());
            });
        } catch (const std::exception &error) {
            showLater(messageOf(error));
        }
        // A failed row is cached as well, or every repaint would read it and fail again.
        m_rowsInView.insert(row, new QStringList(texts));
        return texts;
    }

    // No box can open in the middle of painting, and one is enough for a whole screen of rows.
    void showLater(const QString &failure) const
    {
        // The flag lets one failure through until the next reset. With the model as context, the
        // call is dropped if the model is destroyed first.
        if (!std::exchange(m_failureShown, true))
            QTimer::singleShot(0, this, [this, failure] { runHandler(m_grid, [&] { showError(failure); }); });
    }

    QWidget &m_grid;
    QPointer<TDataSet> m_dataSet;
    FieldDefs m_fields;
    // Painting asks for every cell several times, and a row's calculated fields may cost server calls.
    mutable QCache<int, QStringList> m_rowsInView{256};
    mutable bool m_failureShown = false;
};

} // namespace

TDBGrid::TDBGrid(const TDataSource &source, std::vector<GridColumn> columns, QWidget *parent)
    : QTableView(parent), m_columns(std::move(columns))
{
    // The source must already name a live dataset, since it is dereferenced here. The grid becomes
    // the model's parent and frees it.
    QTableView::setModel(new DataSetModel(*source.dataSet, m_columns, *this));
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setHorizontalScrollMode(ScrollPerPixel);
    setAlternatingRowColors(true);
    setTabKeyNavigation(false);
    setWordWrap(false);

    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Precision 0 measures only the rows in view; Qt's default looks at up to 1000, and each could
    // mean a read.
    verticalHeader()->setResizeContentsPrecision(0);
    horizontalHeader()->setResizeContentsPrecision(0);
    horizontalHeader()->setHighlightSections(false);

    QFont titles("Arial");
    titles.setPixelSize(11);
    horizontalHeader()->setFont(titles);

    // A width left at 0 starts from the header's minimum.
    for (int index = 0; const GridColumn &column : m_columns)
        setColumnWidth(index++, std::max(column.width, horizontalHeader()->minimumSectionSize()));
    widenColumns();
    // Queued, so the columns are measured from the event loop, after the view has handled the
    // reset itself.
    connect(model(), &QAbstractItemModel::modelReset, this, &TDBGrid::widenColumns, Qt::QueuedConnection);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TDBGrid::widenColumns);
}

void TDBGrid::widenColumns()
{
    for (int column = 0; column < std::ssize(m_columns); ++column) {
        // The present width is among the candidates, so columns only grow: at 80 pixels, with a
        // title of 60 and a text of 95, the width becomes 95 and stays there when shorter texts
        // scroll in.
        setColumnWidth(column, std::max({columnWidth(column), horizontalHeader()->sectionSizeHint(column),
                                         sizeHintForColumn(column)}));
    }
}
