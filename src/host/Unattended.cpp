/*
 * Works the settlement window by itself, from the date to the exit status. Each step goes through
 * press(), which clicks a button, accepts the dialogs that follow and returns what they said as an
 * Answer. The selection comes first and must pass without a message; only then is the settlement
 * started and its outcome read from the messages and the error button. Widgets are looked up by
 * object name, so renaming one in the module shows up only at run time.
 */
#include "Unattended.h"

#include "DialogWatcher.h"
#include "StopSignals.h"
#include "data/DataSet.h"
#include "report/Printing.h"
#include "report/ReportPreview.h"
#include "report/Typesetting.h"
#include "runtime/DateFormat.h"
#include "ui/Application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

#include <iostream>

namespace {

void printLine(QString text)
{
    std::cout << text.replace(u'\n', u' ').toStdString() << std::endl;
}

template <typename Component>
Component &find(const QObject &owner, const QString &name)
{
    // The name and the type must both match: a widget of that name but of another class counts as
    // missing.
    if (auto *component = owner.findChild<Component *>(name))
        return *component;
    throw Exception("El módulo no tiene el componente " + name + ".");
}

/// What the window showed in answer to a click.
struct Answer
{
    QStringList messages;
    bool reportedSuccess = false; ///< One of the messages was no error.
    Pages preview;

    void printMessages() const { std::for_each(messages.begin(), messages.end(), printLine); }
};

/// Accepts every dialog as it comes, which for the conditions means stating none.
Answer press(QAbstractButton &button)
{
    Answer answer;
    // The watcher must be in place before the click, because click() runs its handlers before it
    // returns.
    const DialogWatcher watcher([&answer](QDialog &dialog) {
        if (const auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            answer.messages << box->text();
            // Gathered with "or", so an error box that follows a success message does not cancel
            // it.
            answer.reportedSuccess |= box->icon() == QMessageBox::Information;
        } else if (const auto *preview = qobject_cast<ReportPreview *>(&dialog)) {
            answer.preview = preview->pages();
        }
        dialog.accept();
    });
    button.click();
    return answer;
}

/// The window reads dates by the locale. What is no dd/MM/yyyy date must be none there either, and is left
/// for the window to refuse in its own words.
QString asTheClerkWouldType(const QString &dateText)
{
    // Empty text stays empty and bad text becomes "?", because the window has a different refusal
    // for each.
    if (const auto date = tryStrToDate(dateText, FormatSettings()))
        return dateToStr(*date);
    return dateText.isEmpty() ? "" : "?";
}

void pressStopButton()
{
    // May run when nothing can be stopped: windows without the button are passed over.
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *stop = window->findChild<QAbstractButton *>("BDetenerProceso"))
            stop->click();
    }
}

void printErrorList()
{
    auto &list = find<TDataSet>(application(), "CdsRptErrores");
    for (list.first(); !list.eof(); list.next())
        printLine(withoutMarkup(list["TXT_ERRO"].asString()));
}

void saveReport(QAbstractButton &errors, const QString &file)
{
    const Answer answer = press(errors);
    // Printed before the check, so that the window's own explanation precedes the exception.
    answer.printMessages();
    if (answer.preview.empty())
        throw Exception("No se pudo generar el reporte de errores " + file + ".");
    savePdf(answer.preview, file);
    printLine("Reporte de errores guardado en " + file);
}

} // namespace

ExitStatus settleUnattended(QWidget &window, const UnattendedRun &run)
{
    const auto button = [&window](const QString &name) -> QAbstractButton & {
        return find<QAbstractButton>(window, name);
    };

    const StopSignals stopSignals(pressStopButton);
    find<QLineEdit>(window, "EdtFecLiqu").setText(asTheClerkWouldType(run.dateText));
    const Answer selection = press(button("VMDBQbe1"));
    selection.printMessages();
    if (!selection.messages.isEmpty())
        return Refused;

    button("ChkInsAcum").setChecked(run.accumulate);
    const Answer outcome = press(button("BitBtnAcepta"));
    QAbstractButton &errors = button("BitBtnErrores");
    const bool hadErrors = errors.isEnabled();
    // Neither errors nor a success message means a refusal, as when no request was selected.
    if (!hadErrors && !outcome.reportedSuccess) {
        outcome.printMessages();
        return Refused;
    }

    // Read once, before the report is made: a signal that comes later changes neither the message
    // nor the status.
    const bool interrupted = stopSignals.received();
    if (hadErrors)
        printErrorList();
    if (interrupted)
        printLine("Proceso interrumpido. Pueden quedar viáticos sin liquidar.");
    else
        outcome.printMessages();

    if (!run.reportFile.isEmpty()) {
        if (hadErrors)
            saveReport(errors, run.reportFile);
        else
            printLine("No hubo errores: no se escribió el reporte " + run.reportFile);
    }
    // Interruption outranks errors: a run with both returns Interrupted, though its error list was
    // printed.
    return interrupted ? Interrupted : hadErrors ? EndedWithErrors : Succeeded;
}
