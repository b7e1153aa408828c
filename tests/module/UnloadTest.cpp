// A host that is not ours: it unloads the built file from a timer, releases it, frees its frame, and goes on.

#include "Database.h"
#include "ModuleFile.h"
#include "ui/Application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

namespace {

// One point at which the host unloads, with the clicks that lead there and what must be found
// afterwards.
struct Moment
{
    const char *name;
    QStringList clicks;
    /// How many dialogs the clerk accepts before the one during which the host unloads; -1 for none such.
    int accepted;
    // Two counts joined by a bar: requests marked as settled, then rows in NM_ACUMU. "1|1" means
    // that one request was settled and posted.
    const char *settledAndPosted;
    // Class names, in order, of the dialogs that still open once the host has unloaded.
    QStringList shownAfterwards;
};

// GoogleTest finds this by its name and prints the moment's name instead of its raw bytes.
void PrintTo(const Moment &moment, std::ostream *out)
{
    *out << moment.name;
}

// Consultar opens the first dialog, Aceptar the second, Errores the third.
const Moment moments[] = {
    {"Idle", {}, -1, "0|0"},
    {"Calendar", {"VmFecha1"}, 0, "0|0"},
    {"Conditions", {"VMDBQbe1"}, 0, "0|0"},
    {"Run", {"VMDBQbe1", "BitBtnAcepta"}, -1, "1|1", {"QMessageBox", "ReportPreview"}},
    {"Outcome", {"VMDBQbe1", "BitBtnAcepta"}, 1, "7|7"},
    {"Preview", {"VMDBQbe1", "BitBtnAcepta", "BitBtnErrores"}, 2, "7|7"},
    {"Saving", {"VMDBQbe1", "BitBtnAcepta", "BitBtnErrores"}, 3, "7|7"},
    {"Cancelar", {"BitBtnCancela"}, -1, "0|0"},
};

void click(const QWidget &window, const QString &button)
{
    window.findChild<QAbstractButton *>(button)->click();
}

/// At a moment, embedded or not, and loading again at once or only when all is quiet.
class Unloading : public TestWithParam<std::tuple<Moment, bool, bool>>
{
protected:
    Unloading()
    {
        application().tag = 1;
        db.loadDemo();
        db.sql("DELETE FROM NM_DVICA WHERE COD_EMPL = 43987210"); // The first request has an error.
        // The second DtsPNmDvica call falls within the second request. The timer only posts the
        // unload, so it arrives when the run next handles events and not inside the server call.
        // For "Idle" and "Cancelar" that call comes in the closing run, when unload() has already
        // happened and returns at once.
        server.beforeCall = [this, requests = 0](const QString &call) mutable {
            if (call == u"DtsPNmDvica" && ++requests == 2 && moment.accepted < 0)
                QTimer::singleShot(0, [this] { unload(); });
        };
    }

    void load()
    {
        file.emplace(MODULE_FILE);
        window = &file->load({});
        window->findChild<QAbstractButton *>("ChkInsAcum")->setChecked(true);
        if (embedded)
            window->setParent(&frame.emplace());
        // Shows the frame when the form is embedded in it, and otherwise the form itself.
        window->window()->show();
    }

    void unload()
    {
        // The form's closed signal, the timer and a dialog can all lead here, but only the first
        // may act.
        if (std::exchange(unloaded, true))
            return;
        // The file goes first, while the frame that holds its form still exists. Loading again
        // here happens before control returns to the dialog or event that asked for the unload.
        file.reset();
        frame.reset();
        if (reloadsAtOnce)
            load();
    }

    // Dialogs are counted from 0. For "Saving", numbers 0 and 1 are accepted, number 2 is the
    // preview and gets its save button clicked, and number 3, which that opens, triggers the
    // unload. Dialogs after the unload are noted and accepted.
    void answer(QDialog &dialog)
    {
        if (unloaded)
            shownAfterwards << dialog.metaObject()->className();
        else if (dialogs++ == moment.accepted)
            return unload();
        else if (dialog.inherits("ReportPreview"))
            return click(dialog, "save");
        EXPECT_TRUE(dialog.isEnabled());
        dialog.accept();
    }

    const Moment &moment = std::get<0>(GetParam());
    const bool embedded = std::get<1>(GetParam());
    const bool reloadsAtOnce = std::get<2>(GetParam());

    // Members are destroyed in reverse order, so the file goes before the frame, and both before
    // the registration, server, connection and database they depend on.
    TestDatabase db;
    std::unique_ptr<Connection> connection = openConnection(db.settings());
    WatchedServer server{*connection};
    AppServerRegistration registration{NmZeftoServer::name, server};

    std::optional<QWidget> frame;
    std::optional<ModuleFile> file;
    QPointer<TForm> window;
    int dialogs = 0;
    bool unloaded = false;
    QStringList shownAfterwards;
    DialogWatcher watcher{[this](QDialog &dialog) { answer(dialog); }};
};

// Yields names such as "RunEmbeddedReloaded" or "IdleAlone". They must be unique and hold no
// blanks or punctuation.
std::string nameOf(const TestParamInfo<Unloading::ParamType> &each)
{
    const auto &[moment, embedded, reloadsAtOnce] = each.param;
    return moment.name + std::string(embedded ? "Embedded" : "Alone") + (reloadsAtOnce ? "Reloaded" : "");
}

} // namespace

TEST_P(Unloading, LeavesNothingAndLoadsAgain)
{
    load();
    // Reloading at once overwrites window, so the first form is tracked separately. The pointer
    // turns null when that form is destroyed.
    const QPointer<TForm> first = window;
    // Closing the form makes the host unload, which is how "Cancelar" gets there.
    QObject::connect(first, &TForm::closed, [this] { unload(); });
    for (const QString &button : moment.clicks)
        click(*first, button);
    if (moment.clicks.isEmpty())
        unload();
    ASSERT_TRUE(unloaded);
    // Gives work that the unload left to the event loop a chance to finish before the checks.
    QApplication::processEvents();

    EXPECT_FALSE(first);
    EXPECT_EQ(shownAfterwards, moment.shownAfterwards);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(db.value("SELECT count(*), (SELECT count(*) FROM NM_ACUMU) FROM NM_VICAP WHERE NOV_GENE = 'S'"),
              moment.settledAndPosted);
    // After an immediate reload the file is mapped and its widgets exist again, so these checks
    // make sense only in the other case.
    if (!reloadsAtOnce) {
        EXPECT_THAT(QString(readFile("/proc/self/maps")), Not(Has("CNmZefto.wqpx")));
        EXPECT_THAT(QApplication::allWidgets(), IsEmpty());
        load();
    }

    // A list left behind by the first load would make two. The one found must be closed, so no
    // errors carry over.
    const auto errorLists = application().findChildren<TDataSet *>("CdsRptErrores");
    ASSERT_THAT(errorLists, SizeIs(1));
    EXPECT_FALSE(errorLists.first()->active());
    for (const char *button : {"VMDBQbe1", "BitBtnAcepta"})
        click(*window, button);
    // The request whose lines the fixture deleted gives the single error, which proves that the
    // newly loaded file can do a whole run.
    EXPECT_EQ(errorLists.first()->recordCount(), 1);
}

// Eight moments, embedded or alone, reloaded at once or later, make 32 tests.
INSTANTIATE_TEST_SUITE_P(, Unloading, Combine(ValuesIn(moments), Bool(), Bool()), nameOf);
