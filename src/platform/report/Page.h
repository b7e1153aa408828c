#pragma once

#include "report/ReportTemplate.h"

#include <QFont>
#include <QImage>

#include <functional>

class QPagedPaintDevice;

/// Text of one font on one line.
struct TextRun
{
    double left;
    QString text;
    QFont font;
};

struct TextLine
{
    double top;
    double height;
    double ascent;
    std::vector<TextRun> runs;

    double bottom() const { return top + height; }
};

struct PlacedPicture
{
    QRectF frame;
    QImage image;
};

struct Shade
{
    QRectF area;
    QColor color;
};

/// What a page shows, in millimetres from the corner of its margins.
struct Page
{
    std::vector<Shade> shades;
    std::vector<PlacedPicture> pictures;
    std::vector<TextLine> lines;
};

using Pages = std::vector<Page>;

/// Text is measured and drawn in twentieths of a point, so that a page looks the same on every device.
constexpr double textUnitsPerMillimetre = 20 * 72 / 25.4;

QFont reportFont(const ReportFont &font);

/// Makes the device's pages US Letter without margins of its own.
void useLetterPages(QPagedPaintDevice &device);

/// Paints the pages, each scaled to fit the device's. `beforePage` hears each one's index.
void paintPages(const Pages &pages, QPagedPaintDevice &device,
                const std::function<void(int)> &beforePage = {});
