/*
 * Turns a template and live data into pages. prepare() runs the onBeforePrint handler, lets a
 * Paginator ask for headers and footers, and feeds it the detail bands in order; fill() typesets a
 * band, with valueOf() supplying what its texts name. Values come from the current row of a linked
 * dataset, so preparing a report moves the datasets that its detail bands repeat over.
 */
#include "report/Report.h"

#include "report/Typesetting.h"
#include "runtime/DateFormat.h"

namespace {

/// Pushes a frame below every frame that stands above it in its columns.
double topBelow(const QRectF &frame, const std::vector<std::pair<QRectF, double>> &framesAndBottoms)
{
    // A frame counts if it was designed to start higher and shares some width; touching edges do
    // not. An item designed at 10, under texts that now end at 14 and 18, starts at 18.
    double top = frame.top();
    for (const auto &[above, bottom] : framesAndBottoms) {
        if (above.top() < frame.top() && above.left() < frame.right() && frame.left() < above.right())
            top = std::max(top, bottom);
    }
    return top;
}

} // namespace

Pages Report::prepare()
{
    // One moment serves all pages, so [DATE] and [TIME] agree across the report.
    m_preparedAt = now();
    m_images.clear();
    if (onBeforePrint)
        onBeforePrint();

    // Its constructor already fills the first header and footer, so the handler has to run earlier
    // to affect them.
    Paginator paginator([this](int page) { return fill(layout.header, page); },
                        [this](int page) { return fill(layout.footer, page); });
    for (const ReportBand &band : layout.details)
        addRows(band, paginator);
    return paginator.takePages();
}

void Report::addRows(const ReportBand &band, Paginator &paginator)
{
    int line = 0;
    const auto addRow = [&] {
        paginator.addRow(fill(band, paginator.pageNumber()), ++line % 2 != 0 ? band.oddRowColor : QColor());
    };

    if (band.link.isEmpty()) {
        bool moreData = false;
        // moreData keeps its value between calls, so the loop goes on until the handler sets it to
        // false.
        for (onNeedData(moreData); moreData; onNeedData(moreData))
            addRow();
        return;
    }
    TDataSet &rows = linked(band.link);
    for (rows.first(); !rows.eof(); rows.next())
        addRow();
}

FilledBand Report::fill(const ReportBand &band, int page)
{
    FilledBand filled{band.height};
    std::vector<std::pair<QRectF, double>> grown;
    // Copied, as a yielding item moves for this filling and the template must stay as designed.
    for (ReportItem item : band.items) {
        if (item.kind == ReportItem::Kind::Picture) {
            if (PlacedPicture placed = picture(item, page); !placed.image.isNull())
                filled.pictures.push_back(std::move(placed));
            continue;
        }

        // Later items are compared with the designed frame, not the moved one. They see just the
        // items listed before them, so a text that pushes must precede the one it pushes.
        const QRectF designed = item.frame;
        if (item.fit == ReportItem::Fit::Yields)
            item.frame.moveTop(topBelow(designed, grown));
        const auto lines =
            typeset(item, item.kind == ReportItem::Kind::Label ? item.text : expand(item.text, page));
        filled.lines.insert(filled.lines.end(), lines.begin(), lines.end());
        if (item.fit != ReportItem::Fit::Fixed) {
            // The frame grows by the further lines, and so keeps the air that it had under the first.
            const double bottom = item.frame.bottom() + lines.back().top - lines.front().top;
            grown.emplace_back(designed, bottom);
            filled.height = std::max(filled.height, bottom);
        }
    }
    return filled;
}

// A missing or unreadable picture leaves its frame empty.
PlacedPicture Report::picture(const ReportItem &item, int page)
{
    const QByteArray bytes = valueOf(item.text, page).toBytes();
    if (!m_images.contains(bytes))
        m_images.insert(bytes, QImage::fromData(bytes));

    const QImage image = m_images.value(bytes);
    // A 400 by 200 image in a frame of 40 by 40 becomes 40 by 20, with 10 free above and below.
    QRectF frame({}, QSizeF(image.size()).scaled(item.frame.size(), Qt::KeepAspectRatio));
    frame.moveCenter(item.frame.center());
    return {frame, image};
}

// One pass over the template's text, so that brackets inside a value are never taken for a name.
QString Report::expand(const QString &text, int page) const
{
    // After the split, the pieces behind the first begin with a name: "Folio [N] de" gives "Folio
    // " and "N] de".
    QStringList pieces = text.split(u'[');
    QString expanded = pieces.takeFirst();
    for (const QString &piece : std::as_const(pieces))
        expanded += valueOf(piece.section(u']', 0, 0), page).toString() + piece.section(u']', 1);
    return expanded;
}

Variant Report::valueOf(const QString &name, int page) const
{
    if (name == u"PAGE#")
        return page;
    if (name == u"DATE")
        return dateToStr(m_preparedAt);
    if (name == u"TIME")
        return formatDateTime("tt", m_preparedAt);
    if (name.contains(u'.'))
        return linked(name.section(u'.', 0, 0))[name.section(u'"', 1, 1)].value();

    Variant value;
    if (onGetValue)
        onGetValue(name, value);
    return value;
}

TDataSet &Report::linked(const QString &name) const
{
    for (const ReportLink *link : m_links) {
        // A link whose dataset was destroyed holds a null pointer and counts as absent.
        if (link->name == name && link->dataSet)
            return *link->dataSet;
    }
    throw Exception("El reporte no tiene datos para " + name + ".");
}
