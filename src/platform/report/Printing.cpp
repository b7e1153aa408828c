#include "report/Printing.h"

#include "runtime/Exception.h"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>

#include <cups/cups.h>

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
    // No button to cancel: Qt would send the pages painted so far all the same.
    QProgressDialog progress("Imprimiendo el reporte...", {}, 0, static_cast<int>(pages.size()));
    progress.setWindowTitle("Imprimir");
    progress.setModal(true);
    progress.setMinimumDuration(0);
    paintPages(pages, printer, [&progress](int page) { progress.setValue(page); });

    // Qt hands the job to CUPS and does not look at the answer.
    if (printer.outputFormat() == QPrinter::NativeFormat && cupsLastError() >= IPP_STATUS_ERROR_BAD_REQUEST)
        throw Exception("La impresora " + printer.printerName()
                        + " no aceptó el reporte: " + cupsLastErrorString());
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
