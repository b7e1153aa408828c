#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include <vector>

// Every measure is in millimetres, and a frame is placed from the corner of its band.

constexpr QSizeF letterPage{215.9, 279.4};
constexpr double pageMargin = 10;
constexpr double bandWidth = letterPage.width() - 2 * pageMargin;

struct ReportFont
{
    QString family = "Arial";
    double points = 10;
    bool bold = false;
    bool italic = false;
};

struct ReportItem
{
    enum class Kind {
        Label,      ///< The text as it stands.
        Expression, ///< The text, with a value for each [PAGE#], [DATE], [TIME], [variable] or
                    ///< [link."FIELD"].
        Markup,     ///< An expression in whose result <b> and </b> mark what is bold. Nothing else is markup.
        Picture,    ///< The text is one link."FIELD", which holds an image.
    };

    enum class Fit {
        Fixed,  ///< One line.
        Grows,  ///< Wraps at blanks, and grows downwards.
        Yields, ///< Grows, and moves down where a text above has grown into it.
    };

    QString name;
    Kind kind = Kind::Label;
    QString text;
    QRectF frame;
    ReportFont font;
    Fit fit = Fit::Fixed;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
};

/// It grows with its items.
struct ReportBand
{
    QString name;
    double height = 0;
    std::vector<ReportItem> items;
    /// A detail band repeats for each row of this link; without one, while the report has more data.
    QString link;
    /// The background of a detail band's first, third, fifth... row.
    QColor oddRowColor;
};

/// US Letter, portrait. The header and the footer stand on every page.
struct ReportTemplate
{
    ReportBand header;
    std::vector<ReportBand> details;
    ReportBand footer;

    ReportItem &item(const QString &name);
};
