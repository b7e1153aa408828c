/*
 * Prints the error reports and examines the finished pages. One report is opened with the errors
 * button and shows the client list followed by the server log; the other, EvaAudi, prints a text
 * file. Both show a modal preview, and the fixture's dialog handler saves its pages as a PDF and
 * closes it. Poppler's command-line tools then give the text, the position of words and the colour
 * of points. Printing without a preview is tested against a private CUPS server.
 */
#include "LoadedModule.h"
#include "Processes.h"
#include "RNmLerro.h"
#include "report/Printing.h"
#include "report/ReportPreview.h"
#include "ui/Application.h"

#include <QComboBox>
#include <QDir>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <cups/cups.h>

/// Saves whatever is previewed as a PDF, and reads that back with other people's tools.
struct Reports : LoadedModule
{
    Reports()
    {
        // The company query must be reopened after the demo data is loaded, or the page headers
        // would still use the earlier rows.
        db.loadDemo();
        FrmNmZefto->QryGnEmpre.reopen();
        DtmGnLibre->InicLog();
        clerk.onDialog = [this](QDialog &dialog) {
            EXPECT_TRUE(dialog.isModal());
            // A dialog of another kind makes this cast throw, so an unexpected message cannot pass
            // for a preview. Accepting the dialog lets the modal call return to the test.
            savePdf(dynamic_cast<ReportPreview &>(dialog).pages(), pdf);
            dialog.accept();
        };
    }

    void pressErrores()
    {
        // click() does nothing on a disabled button.
        FrmNmZefto->BitBtnErrores.setEnabled(true);
        FrmNmZefto->BitBtnErrores.click();
    }

    void evaAudi(const QByteArray &text, const QString &type = {})
    {
        writeFile(db.beside("e.err"), text);
        EXPECT_TRUE(RptErrLiqViat->EvaAudi(remote, *RptErrLiqViat, db.beside("e.err"), "ANA", "Programa",
                                           false, type));
    }

    QStringList pageTexts()
    {
        // pdftotext ends each page with a form feed, so the empty part after the last one has to
        // be skipped.
        QStringList pages = run("pdftotext", {"-layout", pdf, "-"}).output.split(u'\f', Qt::SkipEmptyParts);
        for (QString &page : pages)
            page = page.simplified();
        return pages;
    }

    /// Of the first occurrence of a word, in millimetres from the corner of the margins.
    QRectF boxOf(const QString &word)
    {
        // The word becomes part of the pattern, so characters with a meaning in regular
        // expressions would need escaping.
        const auto box =
            QRegularExpression(R"re(xMin="(.*)" yMin="(.*)" xMax="(.*)" yMax="(.*)">)re" + word + "<")
                .match(run("pdftotext", {"-bbox", pdf, "-"}).output);
        EXPECT_TRUE(box.hasMatch()) << word.toStdString();
        // pdftotext measures in points of 1/72 inch from the corner of the paper. A position of 72
        // points is 25.4 mm, less the margin.
        const auto at = [&](int i) { return box.captured(i).toDouble() * 25.4 / 72 - pageMargin; };
        return {QPointF(at(1), at(2)), QPointF(at(3), at(4))};
    }

    QString colorAt(double x, double y)
    {
        // 254 dots per inch are exactly 10 pixels per millimetre, hence the factor of 10 below.
        // With -singlefile the name gets no page number.
        run("pdftoppm", {"-r", "254", "-singlefile", pdf, db.beside("page")});
        return QImage(db.beside("page.ppm"))
            .pixelColor(qRound((x + pageMargin) * 10), qRound((y + pageMargin) * 10))
            .name();
    }

    const ScopedClock clock{[] { return at(2026, 7, 5, 14, 30); }};
    const QString pdf = db.beside("report.pdf");
};

TEST_F(Reports, ListThenServerLogOnEveryPageWithNoLineLost)
{
    gInSessionID = 77;
    DtmGnLibre->InicLog("VNmZefto", 1, 77, DtmGnLibre->DBGnLibre, "LUIS", {}, {}, 1);
    QStringList words;
    // Adds numbered words and returns the last. Since every word is different, a lost, repeated or
    // misplaced one shows up in the final comparison.
    const auto next = [&](int count) {
        while (count-- > 0)
            words << "w" + QString::number(words.size());
        return words.last();
    };
    for (int line = 0; line < 40; ++line) { // Rows of several lines, so that a page ends within one.
        next(140);
        // 140 words of up to five letters, with their blanks, take at most 839 characters, fewer
        // than the 1012 at which a longer message with a numeric code is cut.
        DtmGnLibre->GrabarLogCli(1, words.last(140).join(u' '));
    }
    for (int line = 0; line < 80; ++line) // One row, longer than a page.
        DtmGnLibre->GrabarLog(2, next(1));
    pressErrores();

    EXPECT_THAT(run("pdfinfo", {pdf}).output, Has("612 x 792 pts (letter)"));
    const QStringList pages = pageTexts();
    ASSERT_GT(pages.size(), 4);
    for (int number = 1; const QString &page : pages) {
        EXPECT_THAT(page, AllOf(Has("SUREL S.A.S."), Has("NIT: 900.481.226-7"),
                                Has(QString("Página: %1 ").arg(number++)), Has("Fecha: 05/07/2026"),
                                Has("Hora: 14:30:00")));
        EXPECT_TRUE(page.endsWith("Vemlor: VNmZefto Usuario: ANA Vemlor by Brisel Morvell"));
    }
    // Headers and footers contain no words of this form, so what remains is the body of all pages
    // in order.
    EXPECT_EQ(pages.join(u' ').split(u' ').filter(QRegularExpression("^w\\d+$")), words);
}

TEST_F(Reports, OnlyBoldTagsAreMarkupAndOddRowsAreShaded)
{
    // The bold tag is never closed, and the next row must still start in normal type. The other
    // tags, the entity and [PAGE#] must come out as they were written.
    DtmGnLibre->GrabarLogCli(41, "primera definida <img src=x> &amp; [PAGE#] <b>abierta");
    DtmGnLibre->GrabarLogQ2Cli("segunda");
    DtmGnLibre->GrabarLogQ2Cli("tercera");
    pressErrores();

    EXPECT_THAT(pageTexts(),
                ElementsAre(Has("41: primera definida <img src=x> &amp; [PAGE#] abierta segunda tercera")));
    EXPECT_THAT(run("pdftohtml", {"-xml", "-i", "-stdout", pdf}).output,
                AllOf(Has("<b>41:</b>"), Has("<b>abierta</b>"), Has("\">segunda</text>")));
    EXPECT_NEAR(boxOf("primera").left() - boxOf("41:").right(), 1.76, 0.1) << "two blanks";
    // The points lie to the right of the text and 5 mm apart, one in each row. The first and third
    // rows are shaded.
    EXPECT_EQ(colorAt(190, 27.5), "#e9e9e9");
    EXPECT_EQ(colorAt(190, 32.5), "#ffffff");
    EXPECT_EQ(colorAt(190, 37.5), "#e9e9e9");
    EXPECT_NE(colorAt(15, 10), "#ffffff") << "the logo";
}

TEST_F(Reports, HeadersMakeRoomForALongNameAndDoWithoutALogo)
{
    // Two bytes that are no image stand in for the logo, and the name grows to 329 characters.
    // FINAL is its last word, so the lower edge of that word is the lower edge of the whole name.
    db.sql("UPDATE GN_EMPRE SET BMP_REPO = X'0102', NOM_EMPR = '" + QString("COMPAÑÍA NACIONAL ").repeated(18)
           + "FINAL'");
    FrmNmZefto->QryGnEmpre.reopen();
    DtmGnLibre->gStTituloRpt = " ";
    DtmGnLibre->GrabarLogQ2Cli("fila");
    pressErrores();
    EXPECT_LE(boxOf("FINAL").bottom(), boxOf("NIT:").top());
    EXPECT_LE(boxOf("NIT:").bottom(), boxOf("Errores").top());
    EXPECT_LE(boxOf("Errores").bottom(), boxOf("fila").top());
    EXPECT_EQ(colorAt(15, 10), "#ffffff");

    evaAudi("fila");
    EXPECT_LE(boxOf("FINAL").bottom(), boxOf("Errores").top());
    EXPECT_LE(boxOf("Errores").bottom(), boxOf("fila").top());
}

TEST_F(Reports, ATextFileIsPrintedLineByLine)
{
    // With the tag at 0 the header takes the company whose EMP_DEFA is S, here the second. Without
    // such a company the report cannot be made, as the test of errors shows.
    db.sql("UPDATE GN_EMPRE SET EMP_DEFA = iif(COD_EMPR = 2, 'S', 'N')");
    application().tag = 0;
    // The file is read as Windows-1252, where \xF1 is ñ and \x80 is the euro sign. Here the bold
    // tag is plain text.
    evaAudi("   a\xF1o \x80 <b>\r\n\r\ntercera\r\n");
    EXPECT_THAT(pageTexts(),
                ElementsAre(AllOf(Has("SUREL LOGÍSTICA"), Has("Reporte de Errores año € <b> tercera"),
                                  Has("Vemlor : Programa Usuario : ANA Formato Fecha : dd/MM/yyyy"))));
    EXPECT_NEAR(boxOf("año").left(), 3.4, 0.1);
    // The blank line keeps its height, so the third line is two line heights of 5.3 mm below the
    // first.
    EXPECT_NEAR(boxOf("tercera").top() - boxOf("año").top(), 2 * 5.3, 0.1);
    EXPECT_NEAR(boxOf("NIT:").left(), 135.7, 0.1);

    // An empty file still gives one page with its header and footer.
    evaAudi("");
    EXPECT_THAT(pageTexts(), ElementsAre(Has("Reporte de Errores Vemlor :")));
}

TEST_F(Reports, WhatCannotBeDoneIsAnError)
{
    EXPECT_EQ(errorOf([&] { evaAudi("línea", "R"); }), "No hay ninguna impresora instalada.");
    // The failed print has just thrown, and the file must have been closed on that path too.
    EXPECT_FALSE(DtmGnLibre->ArchivoenUso(db.beside("e.err"))) << "the file must be closed";
    EXPECT_THROW(RptErrLiqViat->EvaAudi(remote, *RptErrLiqViat, db.beside("missing"), {}, {}, false, {}),
                 EInOutError);
    // The device refuses the data only when it is written, so savePdf has to notice a failure that
    // comes after opening.
    EXPECT_THROW(savePdf(Pages(1), "/dev/full"), EInOutError);

    db.sql("UPDATE GN_EMPRE SET EMP_DEFA = 'N'");
    application().tag = 0;
    EXPECT_THROW(evaAudi("línea"), EConvertError);
}

TEST_F(Reports, GoToARealPrintServerWhichMayRefuseThem)
{
    // The queues are stopped, so a job stays in the spool, where it can be read.
    const QByteArray folder = QFile::encodeName(db.beside("cups"));
    QDir().mkpath(folder + "/spool");
    QByteArray files;
    // Every folder of the server is moved below the test folder, so it neither needs nor touches
    // the system's own configuration.
    for (const char *setting : {"ServerRoot", "CacheDir", "StateDir", "TempDir"})
        files += setting + (' ' + folder) + '\n';
    writeFile(folder + "/files.conf",
              files + "RequestRoot " + folder
                  + "/spool\nErrorLog stderr\nAccessLog stderr\nPageLog stderr\nPrintcap " + folder
                  + "/printcap\n");
    writeFile(folder + "/cupsd.conf", "Listen " + folder + "/socket\nBrowsing No\n");
    writeFile(
        folder + "/printers.conf",
        "<DefaultPrinter open>\nDeviceURI file:///dev/null\nState Stopped\nAccepting Yes\n</DefaultPrinter>\n"
        "<Printer shut>\nDeviceURI file:///dev/null\nState Stopped\nAccepting No\n</Printer>\n");
    QProcess cups;
    cups.setProcessChannelMode(QProcess::ForwardedChannels);
    cups.start("/usr/sbin/cupsd", {"-f", "-c", folder + "/cupsd.conf", "-s", folder + "/files.conf"});
    // cupsd starts in the background, and no client can connect before its socket exists.
    ASSERT_TRUE(eventually([&] { return QFile::exists(folder + "/socket"); }));
    cupsSetServer(folder + "/socket");
    // Declared after the process, so it runs first: the client library is turned away from the
    // socket before the server is stopped.
    const auto noServer = qScopeGuard([] { cupsSetServer("/nonexistent"); });
    // This replaces the handler that saves previews, since a report sent straight to the printer
    // may show its progress but no preview.
    clerk.onDialog = [](QDialog &dialog) { EXPECT_TRUE(dialog.inherits("QProgressDialog")); };

    evaAudi("impresa", "B");
    // CUPS names spool files by job and document, so this is the first document of job 1.
    // QFile::copy does not overwrite, which works because this test has saved no PDF before.
    QFile::copy(folder + "/spool/d00001-001", pdf);
    EXPECT_THAT(pageTexts(), ElementsAre(Has("Reporte de Errores impresa")));

    QPrinter shut(QPrinterInfo::printerInfo("shut"));
    EXPECT_THAT(errorOf([&] { printPages(Pages(1), shut); }), Has("La impresora shut no aceptó el reporte"));
}

TEST_F(Reports, ThePreviewPagesAndZooms)
{
    // 120 rows fill three pages, which is what the button for the last page must reach.
    for (int line = 0; line < 120; ++line)
        DtmGnLibre->GrabarLogCli(1, "línea");
    clerk.onDialog = [](QDialog &preview) {
        const auto &view = *preview.findChild<QPrintPreviewWidget *>();
        EXPECT_NEAR(view.zoomFactor(), 1, 0.01);
        for (const auto &[button, page] :
             {std::pair{"next", 2}, {"last", 3}, {"previous", 2}, {"first", 1}}) {
            preview.findChild<QAbstractButton *>(button)->click();
            EXPECT_EQ(view.currentPage(), page) << button;
        }
        preview.findChild<QComboBox *>("zoom")->setCurrentText("200 %");
        EXPECT_NEAR(view.zoomFactor(), 2, 0.01);
        // Without a printer this gives a message, which the clerk collects for the check below.
        // The close button then has to end the modal preview, or pressErrores would not return.
        preview.findChild<QAbstractButton *>("print")->click();
        preview.findChild<QAbstractButton *>("close")->click();
    };
    pressErrores();
    EXPECT_THAT(clerk.takeMessages(), ElementsAre("No hay ninguna impresora instalada."));
}
