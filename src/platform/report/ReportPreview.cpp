/*
 * Shows finished pages in a dialog and sends the same pages to a printer or a PDF file. The view
 * asks for painting through paintRequested and gets it from paintPages, so its pages are drawn by
 * the code that also draws for paper. The view must exist before the navigation and zoom controls,
 * which connect to it. It draws on a paper of its own, while a real printer is looked up when
 * printing or page setup first needs one.
 */
#include "report/ReportPreview.h"

#include "report/Printing.h"
#include "ui/Form.h"
#include "ui/Handlers.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>

ReportPreview::ReportPreview(Pages pages, Zoom zoom)
    : QDialog(widgetAtWork()), m_pages(std::move(pages)), m_tools(new QHBoxLayout)
{
    setWindowTitle("Vista previa");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(QSize(940, 760).boundedTo(screen()->availableSize()));

    // As a PDF device it needs no installed printer, so the preview can open without one.
    m_screenPaper.setOutputFormat(QPrinter::PdfFormat);
    m_screenPaper.setFullPage(true);
    useLetterPages(m_screenPaper);
    m_view = std::make_unique<QPrintPreviewWidget>(&m_screenPaper);
    connect(m_view.get(), &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *paper) { runHandler(*this, [=, this] { paintPages(m_pages, *paper); }); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_tools);
    layout->addWidget(m_view.get());

    addButton("print", "&Imprimir...", &ReportPreview::print);
    addButton("pageSetup", "C&onfigurar página...", &ReportPreview::setUpPage);
    addButton("save", "&Guardar como PDF...", &ReportPreview::save);
    m_tools->addStretch();
    addNavigation();
    m_tools->addStretch();
    addZoom(zoom);
    addButton("close", "&Cerrar", &ReportPreview::dismiss);
}

// Defined here because the header merely forward-declares QPrintPreviewWidget, and unique_ptr
// needs the full type to delete it.
ReportPreview::~ReportPreview() = default;

void ReportPreview::addButton(const QString &name, const QString &text, void (ReportPreview::*handler)())
{
    auto &button = makeControl<QPushButton>(*this, name, text);
    button.setAutoDefault(false); // Enter belongs to the page number.
    onClick(button, this, handler);
    m_tools->addWidget(&button);
}

void ReportPreview::addNavigation()
{
    const auto count = static_cast<int>(m_pages.size());
    auto &page = makeControl<QSpinBox>(*this, "page");
    page.setRange(1, count);
    page.setPrefix("Página ");
    page.setSuffix(QString(" de %1").arg(count));
    page.setButtonSymbols(QSpinBox::NoButtons);
    page.setAlignment(Qt::AlignCenter);
    // Typing 12 goes to page 12 once the entry is finished, without a stop at page 1.
    page.setKeyboardTracking(false);
    connect(&page, &QSpinBox::valueChanged, m_view.get(), &QPrintPreviewWidget::setCurrentPage);
    connect(m_view.get(), &QPrintPreviewWidget::previewChanged, &page, [this, &page] {
        // The view has moved already; without the blocker, the new value would send it to the page
        // again.
        const QSignalBlocker following(page);
        page.setValue(m_view->currentPage());
    });

    const auto addStep = [&](const QString &name, const QString &hint, QStyle::StandardPixmap icon,
                             int pages) {
        auto &button = makeControl<QToolButton>(*this, name);
        button.setIcon(style()->standardIcon(icon));
        button.setToolTip(hint);
        connect(&button, &QToolButton::clicked, &page,
                [&page, pages] { page.setValue(page.value() + pages); });
        m_tools->addWidget(&button);
    };
    // The spin box clamps to its range, so a step of `count` reaches either end: on page 3 of 5, 3
    // - 5 ends at 1 and 3 + 5 at 5.
    addStep("first", "Primera página", QStyle::SP_MediaSkipBackward, -count);
    addStep("previous", "Página anterior", QStyle::SP_MediaSeekBackward, -1);
    m_tools->addWidget(&page);
    addStep("next", "Página siguiente", QStyle::SP_MediaSeekForward, +1);
    addStep("last", "Última página", QStyle::SP_MediaSkipForward, +count);
}

void ReportPreview::addZoom(Zoom initial)
{
    auto &zoom = makeControl<QComboBox>(*this, "zoom");
    zoom.setToolTip("Ampliación");
    zoom.addItems({"Página completa", "Ancho de página"});
    // The percentage is kept as item data; the two entries above have none and are told apart by
    // their index.
    for (const int percent : {50, 75, 100, 150, 200})
        zoom.addItem(QString("%1 %").arg(percent), percent);

    const auto apply = [this, &zoom] {
        if (zoom.currentIndex() == 0)
            m_view->fitInView();
        else if (zoom.currentIndex() == 1)
            m_view->fitToWidth();
        else
            m_view->setZoomFactor(zoom.currentData().toInt() / 100.0);
    };
    // The entry for 100 is found by its value, wherever it stands in the list.
    zoom.setCurrentIndex(initial == Zoom::WholePage ? 0 : zoom.findData(100));
    // Called by hand: the signal is not connected yet, and choosing index 0, which is current
    // already, would send none.
    apply();
    connect(&zoom, &QComboBox::currentIndexChanged, m_view.get(), apply);
    m_tools->addWidget(&zoom);
}

void ReportPreview::print()
{
    QPrintDialog dialog(&printer(), this);
    dialog.setOption(QPrintDialog::PrintPageRange, false); // CUPS picks the pages, not we.
    // Qt 6.4 refuses every list of pages as badly written. "From" and "to" work.
    for (const char *pageList : {"pagesRadioButton", "pagesLineEdit"}) {
        if (auto *control = dialog.findChild<QWidget *>(pageList))
            control->hide();
    }
    if (dialog.exec() == Accepted)
        printPages(m_pages, printer());
}

void ReportPreview::setUpPage()
{
    // Works on the printer that print() uses, so the settings carry over to printing. The preview
    // has its own paper and does not follow them.
    QPageSetupDialog(&printer(), this).exec();
}

void ReportPreview::save()
{
    QFileDialog dialog(this, "Guardar como PDF", {}, "Documentos PDF (*.pdf)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("pdf");
    if (dialog.exec() == Accepted)
        savePdf(m_pages, dialog.selectedFiles().constFirst());
}

QPrinter &ReportPreview::printer()
{
    // If there is no printer, the exception leaves m_printer empty, and the next attempt looks
    // again.
    if (!m_printer)
        m_printer = defaultPrinter();
    return *m_printer;
}
