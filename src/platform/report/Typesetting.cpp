/*
 * Breaks the text of an item into lines, made of runs that have one font each. paragraphsOf reads
 * the text into characters and their weights, Typesetter has Qt break the paragraphs to the
 * frame's width, and the measures are converted from text units to millimetres. One Typesetter
 * serves the whole item, because its m_top carries on from paragraph to paragraph.
 */
#include "report/Typesetting.h"

#include "runtime/Text.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace {

struct Paragraph
{
    // As long as `bold`, so an index into one holds for the other.
    QString text;
    std::vector<bool> bold; ///< For each character.

    /// Where the stretch of one weight that begins at `start` ends, at `limit` at the latest.
    int runEnd(int start, int limit) const
    {
        // For the weights 0 0 1 1, runEnd(0, 4) is 2 and runEnd(2, 4) is 4. `start` must lie below
        // `limit`, as its weight is read.
        return static_cast<int>(std::find(bold.begin() + start, bold.begin() + limit, !bold[start])
                                - bold.begin());
    }
};

std::vector<Paragraph> paragraphsOf(const QString &text, bool hasMarkup)
{
    std::vector<Paragraph> paragraphs;
    // Kept outside the loop, so bold text stays bold across line ends until it is closed.
    bool bold = false;
    for (const QString &line : splitLines(text)) {
        Paragraph &paragraph = paragraphs.emplace_back();
        for (QStringView rest = line; !rest.isEmpty(); rest = rest.sliced(1)) {
            if (hasMarkup && (rest.startsWith(u"<b>") || rest.startsWith(u"</b>"))) {
                bold = rest[1] != u'/';
                // Stops on the '>', which the loop's own step then drops.
                rest = rest.sliced(rest.indexOf(u'>'));
            } else {
                paragraph.text += std::max(rest.front(), QChar(u' ')); // Control characters have no glyph.
                paragraph.bold.push_back(bold);
            }
        }
    }
    return paragraphs;
}

class Typesetter
{
public:
    explicit Typesetter(const ReportItem &item)
        : m_item(item), m_regular(reportFont(item.font)), m_bold(m_regular)
    {
        m_bold.setBold(true);
        // The regular font sets the height of all lines, so bold text does not change the spacing.
        const QFontMetricsF metrics(m_regular);
        m_lineHeight = metrics.lineSpacing() / textUnitsPerMillimetre;
        m_ascent = metrics.ascent() / textUnitsPerMillimetre;
        m_top = item.frame.top();
        // Centres the first line, not the block: a 4 mm line in a 10 mm frame starts 3 mm down,
        // and further lines go below it.
        if (item.alignment & Qt::AlignVCenter)
            m_top += (item.frame.height() - m_lineHeight) / 2;
    }

    void set(const Paragraph &paragraph, std::vector<TextLine> &lines)
    {
        QTextOption option(m_item.alignment & Qt::AlignHorizontal_Mask);
        option.setUseDesignMetrics(true);
        option.setWrapMode(m_item.fit == ReportItem::Fit::Fixed ? QTextOption::NoWrap
                                                                : QTextOption::WrapAtWordBoundaryOrAnywhere);
        QTextLayout layout(paragraph.text, m_regular);
        layout.setTextOption(option);
        // Bold letters differ in width, so the layout must know of them to break the lines where
        // they really end.
        layout.setFormats(boldRanges(paragraph));
        layout.setCacheEnabled(true);
        layout.beginLayout();
        // An empty paragraph still yields one line, which keeps the blank lines of a text and lets
        // Report::fill rely on a first and a last one.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(m_item.frame.width() * textUnitsPerMillimetre);
            lines.push_back({m_top, m_lineHeight, m_ascent, runsOf(paragraph, line)});
            m_top += m_lineHeight;
        }
        layout.endLayout();
    }

private:
    static QList<QTextLayout::FormatRange> boldRanges(const Paragraph &paragraph)
    {
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        QList<QTextLayout::FormatRange> ranges;
        const auto size = static_cast<int>(paragraph.text.size());
        for (int start = 0, end = 0; start < size; start = end) {
            end = paragraph.runEnd(start, size);
            if (paragraph.bold[start])
                ranges.append({start, end - start, bold});
        }
        return ranges;
    }

    std::vector<TextRun> runsOf(const Paragraph &paragraph, const QTextLine &line) const
    {
        std::vector<TextRun> runs;
        const int limit = line.textStart() + line.textLength();
        for (int start = line.textStart(), end = 0; start < limit; start = end) {
            end = paragraph.runEnd(start, limit);
            // The position from the layout already includes the horizontal alignment, so painting
            // needs no more than this left edge.
            runs.push_back({m_item.frame.left() + line.cursorToX(start) / textUnitsPerMillimetre,
                            paragraph.text.sliced(start, end - start),
                            paragraph.bold[start] ? m_bold : m_regular});
        }
        return runs;
    }

    const ReportItem &m_item;
    QFont m_regular;
    QFont m_bold;
    double m_lineHeight;
    double m_ascent;
    double m_top;
};

} // namespace

std::vector<TextLine> typeset(const ReportItem &item, const QString &text)
{
    Typesetter typesetter(item);
    std::vector<TextLine> lines;
    for (const Paragraph &paragraph : paragraphsOf(text, item.kind == ReportItem::Kind::Markup))
        typesetter.set(paragraph, lines);
    return lines;
}

QString withoutMarkup(const QString &text)
{
    QStringList lines;
    // The parser is the one used for printing, so the marks removed are those that printing hides.
    // Control characters become blanks here as well.
    for (const Paragraph &paragraph : paragraphsOf(text, true))
        lines << paragraph.text;
    return lines.join(u'\n');
}
