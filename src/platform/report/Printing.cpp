#include "report/Printing.h"

#include "runtime/Exception.h"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>

std::unique_ptr<QPrinter> defaultPrinter()
{
    const QList<QPrinterInfo> installed = QPrinterInfo::availablePrinters();
    if (installed.isEmpty())
        throw Exception("No hay ninguna impresora instalada.");

    const QPrinterInfo preferred = QPrinterInfo::defaultPrinter();
    auto printer = std::make_unique<QPrinter>(preferred.isNull() ? installed.first() : preferred,
                                              QPrinter::HighResolution);
    printer->setFullPage(true);
    useLetterPages(*printer);
    return printer;
}

void printPages(const Pages &pages, QPrinter &printer)
{
    const QPageRanges wanted = printer.pageRanges();
    Pages chosen;
    for (int number = 1; number <= std::ssize(pages); ++number) {
        if (wanted.isEmpty() || wanted.contains(number))
            chosen.push_back(pages[number - 1]);
    }
    if (chosen.empty())
        throw Exception("El reporte no tiene las páginas pedidas.");

    QProgressDialog progress("Imprimiendo el reporte...", "Cancelar", 0, static_cast<int>(chosen.size()));
    progress.setWindowTitle("Imprimir");
    progress.setModal(true);
    progress.setMinimumDuration(0);
    paintPages(chosen, printer, [&](int page) {
        progress.setValue(page);
        if (progress.wasCanceled())
            printer.abort();
        return !progress.wasCanceled();
    });
    if (printer.printerState() == QPrinter::Error)
        throw Exception("La impresora " + printer.printerName() + " no aceptó el reporte.");
}

// Qt's writer does not report a full disk, so the document is made in memory and written from there.
void savePdf(const Pages &pages, const QString &path)
{
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    QPdfWriter writer(&document);
    useLetterPages(writer);
    paintPages(pages, writer);

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(document.data()) != document.data().size()
        || !file.flush())
        throw EInOutError("No se pudo escribir el archivo " + path + ": " + file.errorString());
}
