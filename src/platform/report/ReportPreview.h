#pragma once

#include "report/Page.h"

#include <QDialog>
#include <QPrinter>

#include <memory>

class QHBoxLayout;
class QPrintPreviewWidget;

/// The modal window in which a clerk pages through a report, zooms, prints it and saves it as PDF.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    enum class Zoom { ActualSize, WholePage };

    ReportPreview(Pages pages, Zoom zoom);
    ~ReportPreview() override;

    const Pages &pages() const { return m_pages; }

private:
    void addButton(const QString &name, const QString &text, void (ReportPreview::*handler)());
    void addNavigation();
    void addZoom(Zoom initial);

    void print();
    void setUpPage();
    void save();
    void dismiss() { reject(); }
    QPrinter &printer();

    Pages m_pages;
    QPrinter m_screenPaper;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPrintPreviewWidget> m_view; ///< Must go before the paper that it draws on.
    QHBoxLayout *m_tools;
};
