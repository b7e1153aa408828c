#pragma once

#include "report/Page.h"

/// A band with its values in, placed from the band's own corner.
struct FilledBand
{
    double height = 0;
    std::vector<PlacedPicture> pictures;
    std::vector<TextLine> lines;
};

/// Stacks bands on pages, between a header and a footer.
class Paginator
{
public:
    /// Fills the header or the footer of a page, counted from 1.
    using PageBand = std::function<FilledBand(int page)>;

    Paginator(PageBand header, PageBand footer);

    /// What does not fit continues on the next page, parted between two lines.
    void addRow(FilledBand row, QColor background);

    int pageNumber() const { return static_cast<int>(m_pages.size()); }
    Pages takePages() { return std::move(m_pages); }

private:
    void startPage();
    void place(FilledBand band, double top);

    PageBand m_header;
    PageBand m_footer;
    Pages m_pages;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    double m_filledTo = 0;
};
