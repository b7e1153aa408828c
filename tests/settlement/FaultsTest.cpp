/*
 * Disturbs a settlement while it runs, with a stop, clicks, the closing of the host, an unload and
 * failing server calls, and checks what was written. The disturbances are triggered from the hook
 * that sees each server call. Those that a user or host would cause are posted as events, so they
 * arrive when the run next handles events. In each case a request must be settled and posted as a
 * whole or not at all.
 */
#include "HostFrame.h"
#include "LoadedModule.h"
#include "ModuleEntries.h"

#include <QApplication>
#include <QTimer>

struct Interruption : LoadedModule
{
    Interruption() { db.loadDemo(); }

    /// Has `action` arrive as an event, in the middle of the second request.
    void duringSecondRequest(const std::function<void()> &action)
    {
        // The copied lambda keeps its own count, so the action is posted once, at the second
        // DtsPNmDvica call.
        server.beforeCall = [action, requests = 0](const QString &call) mutable {
            if (call == u"DtsPNmDvica" && ++requests == 2)
                QTimer::singleShot(0, action);
        };
    }

    // Gives both counts joined by a bar. They are equal when each settled request has its
    // accumulated row.
    QString settledAndPosted()
    {
        return db.value(
            "SELECT count(*), (SELECT count(*) FROM NM_ACUMU) FROM NM_VICAP WHERE NOV_GENE = 'S'");
    }
};

TEST_F(Interruption, TheStopButtonEndsTheRunAfterTheCurrentRequest)
{
    select();
    duringSecondRequest([] { FrmInfoP50->BDetenerProceso.click(); });
    EXPECT_EQ(accept(true), succeeded);
    // The request under way is finished first, so two of the eight are done and six stay in the
    // list.
    EXPECT_EQ(settledAndPosted(), "2|2");
    EXPECT_EQ(DtmNmZefto->QryNmVicap.recordCount(), 6);
    EXPECT_EQ(FrmInfoP50->LNombreItemActual.text().simplified(), "52418963 MARÍA FERNANDA RODRÍGUEZ PEÑA");
}

TEST_F(Interruption, TheMainWindowTakesNoInputDuringARun)
{
    select();
    duringSecondRequest([] {
        EXPECT_FALSE(FrmNmZefto->DBGrid2.isEnabled());
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // A disabled box ignores click(), but emitting the signal reaches the handler even though
        // the button is disabled. The total of "8|8" shows that accumulation stayed on and no
        // second run began.
        FrmNmZefto->ChkInsAcum.click();
        Q_EMIT FrmNmZefto->BitBtnAcepta.clicked();
    });
    EXPECT_EQ(accept(true), succeeded);
    EXPECT_EQ(settledAndPosted(), "8|8");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Interruption, ClosingTheHostStopsTheRunAndStillShowsItsErrors)
{
    db.sql("DELETE FROM NM_DVICA WHERE COD_EMPL = 43987210");
    HostFrame frame;
    frame.embed(*FrmNmZefto, [](QSize size) { CambiarTamano(size.width(), size.height()); });
    frame.show();
    select();
    // The frame must refuse to close while the run is on, since the form's code is still at work
    // inside it.
    duringSecondRequest([&frame] { EXPECT_FALSE(frame.close()); });
    bool sawTheReport = false;
    clerk.onDialog = [&](QDialog &dialog) {
        // Assigned anew for each dialog, so the report has to be the last one shown.
        sawTheReport = dialog.inherits("ReportPreview");
        dialog.accept();
    };
    EXPECT_EQ(accept(true), failed);
    // The first request fails for want of its lines, the second is completed, and then the run
    // stops.
    EXPECT_EQ(settledAndPosted(), "1|1");
    EXPECT_TRUE(sawTheReport);
    EXPECT_FALSE(FrmNmZefto->isVisible());
}

TEST_F(Interruption, UnloadingWaitsForTheCurrentRequest)
{
    select();
    duringSecondRequest(VUxUnLoadDll);
    // No outcome is shown, because the window is already on its way out.
    EXPECT_THAT(accept(true), IsEmpty());
    EXPECT_EQ(settledAndPosted(), "2|2");
    EXPECT_FALSE(FrmNmZefto->isVisible());
    // The objects outlive the run that is still using them and go once the event loop is reached
    // again.
    QApplication::processEvents();
    EXPECT_FALSE(FrmNmZefto || DtmNmZefto || FrmInfoP50);
}

TEST_F(Interruption, AnyCallToTheServerMayFail)
{
    // In foreign currency, by route and kilometres, and by scale: between them they make every kind of call.
    db.sql(
        "DELETE FROM NM_VICAP WHERE (COD_EMPL, SEC_CONC) NOT IN (VALUES (52418963, 2), (80123456, 2), (1020745318, 1));"
        "CREATE TEMP TABLE untouched AS SELECT * FROM NM_VICAP");
    int calls = 0;
    const auto runFailing = [&](int first, int last) {
        // Every round starts from the same rows, so a failure in one cannot influence the next.
        db.sql("DELETE FROM NM_ACUMU; DELETE FROM NM_VICAP; INSERT INTO NM_VICAP SELECT * FROM untouched");
        // Takes the failing hook away first, as select() needs a working server.
        server.beforeCall = [](const QString &) {};
        select();
        QApplication::processEvents();
        calls = 0;
        server.beforeCall = [&calls, first, last](const QString &) {
            // The window is disabled during a run, so calls made outside it are neither counted
            // nor broken.
            if (FrmNmZefto->isEnabled())
                return;
            if (++calls >= first && calls <= last)
                throw EDatabaseError("servidor caído");
        };
        return accept(true);
    };

    // Counting starts at 1, so the range 0 to 0 breaks nothing. This clean run gives the number of
    // calls and the rows to compare with.
    ASSERT_EQ(runFailing(0, 0), succeeded);
    db.sql("CREATE TEMP TABLE written AS SELECT * FROM NM_VICAP");
    const int callsOfACleanRun = calls;
    ASSERT_GT(callsOfACleanRun, 60);

    for (int call = 1; call <= callsOfACleanRun; ++call) {
        // Either this one call fails, or the server stays down from it onwards, which also hits
        // the calls made while recovering.
        for (const int last : {call, INT_MAX}) {
            SCOPED_TRACE(Message() << "calls " << call << " to " << last);
            ASSERT_EQ(runFailing(call, last), failed);
            EXPECT_THAT(errors(), Each(Has("servidor caído")));
            // Takes away the rows as they were and as a clean run leaves them. Anything left over
            // would be a request written halfway.
            EXPECT_THAT(
                db.sql("SELECT * FROM NM_VICAP EXCEPT SELECT * FROM untouched EXCEPT SELECT * FROM written"),
                IsEmpty());
            // An accumulated amount must belong to a settled request with the same total.
            EXPECT_THAT(
                db.sql(
                    "SELECT COD_EMPL, VAL_ACUM FROM NM_ACUMU EXCEPT SELECT COD_EMPL, TOT_VIAT FROM NM_VICAP WHERE NOV_GENE = 'S'"),
                IsEmpty());
            EXPECT_FALSE(FrmInfoP50->isVisible());
            EXPECT_TRUE(FrmNmZefto->BitBtnAcepta.isEnabled());
        }
    }
    runFailing(1, 1);
    EXPECT_THAT(
        errors(),
        ElementsAre(
            "<b>1:</b>  Se generó un error en el método \"TDtmNmZefto.LiquidarViaticos\" servidor caído"));
    EXPECT_EQ(DtmNmZefto->QryNmVicap.recordCount(), 3);
}
