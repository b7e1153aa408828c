/*
 * Cuts rows into pages from top to bottom. The constructor opens page one, so the header and
 * footer callbacks run before it returns; addRow then moves m_filledTo down from m_bodyTop and
 * opens another page when the next line would pass m_bodyBottom.
 */
#include "report/Pagination.h"

#include <algorithm>

Paginator::Paginator(PageBand header, PageBand footer)
    : m_header(std::move(header)), m_footer(std::move(footer))
{
    startPage();
}

void Paginator::addRow(FilledBand row, QColor background)
{
    double placedTo = 0; // Within the row.
    for (auto line = row.lines.begin(); line != row.lines.end();) {
        const auto endOf = [&](auto last) {
            // The last line ends with the row, so the air below it counts too.
            return last + 1 == row.lines.end() ? row.height : last->bottom();
        };
        auto beyond = line;
        while (beyond != row.lines.end() && m_filledTo + endOf(beyond) - placedTo <= m_bodyBottom)
            ++beyond;
        // Nothing more fits on a page already in use, so the same line is tried again on a fresh
        // one.
        if (beyond == line && m_filledTo > m_bodyTop) {
            startPage();
            continue;
        }
        beyond = std::max(beyond, line + 1); // An empty page takes one line, whatever its header leaves.

        const double height = endOf(beyond - 1) - placedTo;
        if (background.isValid())
            m_pages.back().shades.push_back({{0, m_filledTo, bandWidth, height}, background});
        // Lines keep their tops within the row. With 10 mm of it placed on the page before, a line
        // at 10 gets the offset m_bodyTop - 10 and lands on m_bodyTop.
        place({.lines = {std::make_move_iterator(line), std::make_move_iterator(beyond)}},
              m_filledTo - placedTo);
        m_filledTo += height;
        placedTo += height;
        line = beyond;
    }
}

void Paginator::startPage()
{
    m_pages.emplace_back();
    // The page is added before these calls, so pageNumber() already counts it.
    FilledBand header = m_header(pageNumber());
    FilledBand footer = m_footer(pageNumber());
    m_filledTo = m_bodyTop = header.height;
    m_bodyBottom = letterPage.height() - 2 * pageMargin - footer.height;
    place(std::move(header), 0);
    place(std::move(footer), m_bodyBottom);
}

void Paginator::place(FilledBand band, double top)
{
    Page &page = m_pages.back();
    for (PlacedPicture &picture : band.pictures) {
        picture.frame.translate(0, top);
        page.pictures.push_back(std::move(picture));
    }
    for (TextLine &line : band.lines) {
        line.top += top;
        page.lines.push_back(std::move(line));
    }
}
