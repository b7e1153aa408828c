#pragma once

#include "data/DataSet.h"
#include "report/Pagination.h"

#include <QPointer>

/// Makes a dataset known to a report under a name.
struct ReportLink
{
    QString name;
    QPointer<TDataSet> dataSet;
};

/// A banded report: a template, and the links and handlers that give it its values.
class Report
{
public:
    Report(ReportTemplate initialLayout, std::vector<const ReportLink *> links)
        : layout(std::move(initialLayout)), m_links(std::move(links))
    {}

    ReportTemplate layout;

    std::function<void()> onBeforePrint;
    /// Gives a variable its value; one that it leaves alone prints as nothing.
    std::function<void(const QString &name, Variant &value)> onGetValue;
    /// Asked before each row of a detail band that has no link.
    std::function<void(bool &moreData)> onNeedData;

    /// Lays the pages out from the data as it is now. There is always at least one.
    Pages prepare();

private:
    void addRows(const ReportBand &band, Paginator &paginator);
    FilledBand fill(const ReportBand &band, int page);
    PlacedPicture picture(const ReportItem &item, int page);
    QString expand(const QString &text, int page) const;
    Variant valueOf(const QString &name, int page) const;
    TDataSet &linked(const QString &name) const;

    std::vector<const ReportLink *> m_links;
    TDateTime m_preparedAt;
    QHash<QByteArray, QImage> m_images; ///< Decoded once, and stored once in a PDF, for all the pages.
};
