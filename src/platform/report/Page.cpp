/*
 * Draws laid-out pages on a paged device, be it a printer, a PDF writer or the preview's paper.
 * Positions come in millimetres and fonts in twentieths of a point; one painter transform, set
 * before the first page, brings both to the device's dots. If the painter cannot begin or end, or
 * a page cannot be added, an exception is raised.
 */
#include "report/Page.h"

#include "runtime/Exception.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace {

// Shades go first, since they would cover the pictures and the text if painted later.
void paintPage(const Page &page, QPainter &painter)
{
    const QTransform toUnits = QTransform::fromScale(textUnitsPerMillimetre, textUnitsPerMillimetre);
    for (const Shade &shade : page.shades)
        painter.fillRect(toUnits.mapRect(shade.area), shade.color);
    for (const PlacedPicture &picture : page.pictures)
        painter.drawImage(toUnits.mapRect(picture.frame), picture.image);
    for (const TextLine &line : page.lines) {
        for (const TextRun &run : line.runs) {
            painter.setFont(run.font);
            // drawText wants the baseline, which lies the ascent below the line's top.
            painter.drawText(toUnits.map(QPointF(run.left, line.top + line.ascent)), run.text);
        }
    }
}

} // namespace

QFont reportFont(const ReportFont &font)
{
    QFont result(font.family);
    // Pixels are text units here, so 10 points become 200 whatever the device's resolution.
    result.setPixelSize(qRound(font.points * 20));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: a PDF in which "fi" is one glyph cannot be searched for "definido".
    result.setStyleStrategy(QFont::PreferNoShaping);
    return result;
}

void useLetterPages(QPagedPaintDevice &device)
{
    device.setPageSize(QPageSize(QPageSize::Letter));
    device.setPageMargins(QMarginsF());
}

void paintPages(const Pages &pages, QPagedPaintDevice &device, const std::function<void(int)> &beforePage)
{
    const auto require = [](bool done) {
        if (!done)
            throw Exception("No se pudieron generar las páginas del reporte.");
    };

    QPainter painter;
    require(painter.begin(&device));
    // The smaller ratio wins, so the whole sheet fits even where the proportions differ.
    const double dotsPerMillimetre =
        std::min(device.width() / letterPage.width(), device.height() / letterPage.height());
    painter.scale(dotsPerMillimetre / textUnitsPerMillimetre, dotsPerMillimetre / textUnitsPerMillimetre);
    painter.translate(QPointF(pageMargin, pageMargin) * textUnitsPerMillimetre);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::black);

    for (int index = 0; index < std::ssize(pages); ++index) {
        if (beforePage)
            beforePage(index);
        // The painter begins on a first page, so asking for one at index 0 would leave a blank
        // sheet.
        require(index == 0 || device.newPage());
        paintPage(pages[index], painter);
    }
    require(painter.end());
}
