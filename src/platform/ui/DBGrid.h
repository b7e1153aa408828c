#pragma once

#include "data/DataSet.h"

#include <QPointer>
#include <QTableView>

/// Names the dataset that a control shows.
struct TDataSource
{
    QPointer<TDataSet> dataSet;
};

struct GridColumn
{
    QString fieldName;
    int width = 0; ///< In pixels, at least: a column grows to fit its title and its texts.
};

/// A read-only view of a dataset. It reads only the rows in view, and never moves the dataset's cursor.
class TDBGrid : public QTableView
{
public:
    TDBGrid(const TDataSource &source, std::vector<GridColumn> columns, QWidget *parent);

    const std::vector<GridColumn> &columns() const { return m_columns; }

private:
    void widenColumns();

    std::vector<GridColumn> m_columns;
};
