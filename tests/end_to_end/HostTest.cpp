// The built host and the built module file, as another program sees them.

#include "Database.h"
#include "Processes.h"

#include <QElapsedTimer>

#include <csignal>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <unistd.h>

// Runs the built host as a child process on a throwaway SQLite database and judges it from
// outside: by exit status, by the two output streams and by what the tables hold afterwards. A
// test loads its data first, starts the host, then reads the result through the test's own
// connection. The status tells the outcome: 0 for a run without errors, 1 when requests were
// refused, 2 when the run could not start or its report could not be written, 3 when a signal
// stopped it. Several tests disturb the run while it works, with locks, kills, triggers or
// signals, and then check that no request was paid twice.
struct Host : Test
{
    // Puts --database in front of the given options, so a case that passes --database again gets
    // the refusal for a repeated option.
    QStringList onTheDatabase(const QStringList &more) const
    {
        return QStringList{"--database", db.file()} + more;
    }
    Finished host(const QStringList &more) { return run(HOST_PROGRAM, onTheDatabase(more)); }

    TestDatabase db;
};

TEST_F(Host, SettlesTheDemo)
{
    db.loadDemo();
    // The user name has a letter outside ASCII, which must survive the trip from the command line
    // into ACT_USUA.
    const Finished first = host(settleEverything() << "--user"
                                                   << "PEÑA"
                                                   << "--report" << db.beside("1.pdf"));
    EXPECT_EQ(first.status, 0);
    EXPECT_THAT(first.lines(),
                ElementsAre("Proceso terminado exitosamente.", Has("no se escribió el reporte")));
    EXPECT_EQ(first.errors, "");
    // A run without errors has nothing to report, so the PDF must be absent, as the second line of
    // output says.
    EXPECT_FALSE(QFile::exists(db.beside("1.pdf")));
    EXPECT_EQ(db.value("SELECT group_concat(CAST(VAL_ACUM AS INTEGER), ' '), min(ACT_USUA) FROM NM_ACUMU"),
              "1080000 1225000 5280640 270000 267000 145000 720000 431251|PEÑA");

    // Company 2 holds the requests that cannot be settled. The output is eight refusals in a fixed
    // order, the closing line and the path of the report, and the status is 1.
    const Finished second = host(settleEverything() << "--company"
                                                    << "2"
                                                    << "--report" << db.beside("2.pdf"));
    EXPECT_EQ(second.status, 1);
    EXPECT_THAT(
        second.lines(),
        ElementsAre(
            Has("para la base 32.500.000"),
            "2:  Empleado 51876234, Contrato 2017-011    , Secuencia 1: El viático no tiene Orígenes y Destinos definidos.",
            Has("La Escala 9 no existe."), Has("definido en cero."), Has("factor de conversión"),
            Has("entre la Ciudad TUNJA y la Ciudad BOGOTÁ"), Has("para el Kilometraje 462,5"),
            Has("El Tipo de Transporte F no es válido."),
            "Proceso terminado con errores. Por favor verifique.", Has("2.pdf")));
    EXPECT_EQ(second.errors, "");
    // The argument "-" sends the text of the PDF to standard output, so this proves that the
    // refusals reached the report as readable text.
    EXPECT_THAT(run("pdftotext", {db.beside("2.pdf"), "-"}).output, Has("La Escala 9 no existe."));

    // Nothing creates the folder "no", so the report cannot be written. That outranks the refused
    // requests: the status is 2 instead of 1, and the path goes to the error stream.
    const Finished third = host(settleEverything() << "--company"
                                                   << "2"
                                                   << "--report" << db.beside("no/3.pdf"));
    EXPECT_EQ(third.status, 2) << third.errors.toStdString();
    EXPECT_THAT(third.errors, Has("no/3.pdf"));
}

TEST_F(Host, RefusesClearlyAndChangesNothing)
{
    db.loadDemo();
    writeFile(db.beside("text.db"), QByteArray(4096, 'x'));
    // SQLite takes an empty file for a valid database without tables, so this case gets past the
    // opening and fails at the first table instead.
    writeFile(db.beside("empty.db"), {});
    // The report would overwrite the database through either of these names. The hard link shares
    // no path with the database, so comparing resolved paths would not find it.
    QFile::link(db.file(), db.beside("link.pdf"));
    ASSERT_EQ(link(QFile::encodeName(db.file()), QFile::encodeName(db.beside("hard.pdf"))), 0);
    // Company 2 is used because its run does write a report, as the demo test shows; a run without
    // errors would leave the file alone anyway.
    const auto reportTo = [this](const QString &file) {
        return onTheDatabase(settleEverything() + QStringList{"--company", "2", "--report", file});
    };
    // Taken after the loading, so that a difference at the end can come only from the refused
    // runs.
    const QByteArray before = readFile(db.file());
    // Whole command lines, each with a fragment of the message it must produce. Those that must
    // get as far as the data name the loaded database; ANAMARIA2 has nine characters, one above
    // the limit.
    const std::pair<QStringList, QString> cases[] = {
        {settleEverything() << "--database" << db.beside("missing.db"), "missing.db: El archivo no existe."},
        {settleEverything() << "--database" << db.beside("text.db"),
         "text.db: El archivo no es una base de datos"},
        {settleEverything() << "--database" << db.beside("empty.db"), "empty.db: no such table"},
        {settleEverything() << "--odbc"
                            << "nada"
                            << "--driver"
                            << "ORA",
         "origen de datos nada"},
        {settleEverything(), "--database"},
        {onTheDatabase(settleEverything() << "--company"
                                          << "9"),
         "La empresa 9 no existe."},
        {onTheDatabase({"--company", "uno"}), "'uno'"},
        {onTheDatabase({"--password", "x"}), "'password' no existe"},
        {onTheDatabase({"--database", db.file()}), "--database está repetida"},
        {onTheDatabase(settleEverything() + QStringList{"--user", "ANAMARIA2"}), "a lo sumo 8 caracteres"},
        {reportTo(db.file()), "sobrescribiría"},
        {reportTo(db.beside("link.pdf")), "sobrescribiría"},
        {reportTo(db.beside("hard.pdf")), "sobrescribiría"},
        {reportTo(db.file() + "-wal"), "sobrescribiría"},
        {onTheDatabase({"--accumulate"}), "--settle"},
        {onTheDatabase({"--settle"}), "Falta el valor de la opción --settle."},
        {onTheDatabase({"--settle", "31/02/2026"}), "Formato de Fecha de Liquidación no válido."},
        {onTheDatabase({"--settle", ""}), "Debe seleccionar una Fecha de Liquidación."},
        {onTheDatabase({"--settle", "01/01/2999"}), "No ha seleccionado registros para Procesar."},
    };
    for (const auto &[arguments, message] : cases) {
        const Finished refused = run(HOST_PROGRAM, arguments);
        EXPECT_EQ(refused.status, 2) << message.toStdString();
        // The message may come on either stream, so the two are searched together.
        EXPECT_THAT(refused.output + refused.errors, Has(message));
    }
    EXPECT_TRUE(readFile(db.file()) == before);
    // SQLite creates a missing file when it opens one by default, so a refusal could still leave
    // an empty database behind.
    EXPECT_FALSE(QFile::exists(db.beside("missing.db")));
}

TEST_F(Host, GivesUpOnALockedOrReadOnlyDatabase)
{
    db.loadLargeDemo(100);
    // The open transaction holds the write lock, while WAL mode still lets the host read. It
    // therefore finds its 100 requests and fails only when it writes.
    db.sql("PRAGMA journal_mode = WAL; BEGIN IMMEDIATE");
    QElapsedTimer timer;
    timer.start();
    const Finished locked = host(settleEverything());
    // With 100 requests, a wait of just one second for each would take 100 seconds and break this
    // limit.
    EXPECT_LT(timer.elapsed(), 60'000) << "the wait must not be repeated for each request";
    EXPECT_EQ(locked.status, 1);
    EXPECT_THAT(locked.lines().filter("está bloqueada"), SizeIs(100));
    db.sql("ROLLBACK");

    QFile::setPermissions(db.file(), QFile::ReadOwner);
    QProcess process;
    // The capability leaves the bounding set between fork and exec, so the host cannot regain it
    // when it starts as root. For an ordinary user the call fails, which does no harm, since the
    // file mode already binds that user.
    process.setChildProcessModifier([] { prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE); }); // Or root could write.
    process.start(HOST_PROGRAM, onTheDatabase(settleEverything()));
    const Finished readOnly = waitFor(process);
    EXPECT_EQ(readOnly.status, 2);
    EXPECT_THAT(readOnly.errors, Has("solo lectura"));
    EXPECT_EQ(db.value("SELECT sum(TOT_VIAT), (SELECT count(*) FROM NM_ACUMU) FROM NM_VICAP"), "0.0|0");
}

TEST_F(Host, ASecondRunFinishesWhatAKilledOneBegan)
{
    db.loadLargeDemo(1000);
    // WAL lets this connection count postings while the host writes. The temporary table belongs
    // to this connection and keeps the requests as they were before the first run.
    db.sql(
        "PRAGMA journal_mode = WAL; UPDATE NM_RANCK SET TIP_RANG = 'F'; CREATE TEMP TABLE untouched AS SELECT * FROM NM_VICAP");
    const auto posted = [this] { return db.value("SELECT count(*) FROM NM_ACUMU").toInt(); };
    QProcess process;
    process.start(HOST_PROGRAM, onTheDatabase(settleEverything()));
    // Waits for 20 postings, so that the kill lands in the middle of the work. The check for fewer
    // than 1000 below confirms that it did.
    ASSERT_TRUE(eventually([&] { return posted() >= 20; }));
    process.kill();
    waitFor(process);
    ASSERT_LT(posted(), 1000);
    EXPECT_EQ(db.value("PRAGMA integrity_check"), "ok");
    db.sql("CREATE TEMP TABLE killed AS SELECT * FROM NM_VICAP");

    EXPECT_EQ(host(settleEverything()).status, 0);
    // EXCEPT works from left to right: take the rows as the kill left them, drop those still
    // untouched, then drop those that are the same now. Anything left would be a request that the
    // second run changed after the first had settled it.
    EXPECT_THAT(db.sql("SELECT * FROM killed EXCEPT SELECT * FROM untouched EXCEPT SELECT * FROM NM_VICAP"),
                IsEmpty());
    // The demo's eight postings add up to 9418891, and 125 times that is 1177361375.
    EXPECT_EQ(db.value("SELECT sum(TOT_VIAT), sum(NOV_GENE = 'S') FROM NM_VICAP"),
              "1177361375.0|1000"); // 125 times the demo.
    // A request is marked as settled before its posting is committed. A kill between the two
    // leaves it marked without a posting, and the second run passes it over, hence 999.
    EXPECT_THAT(posted(), AnyOf(999, 1000)) << "the kill may fall between a request's two commits";
    EXPECT_THAT(db.sql("SELECT 1 FROM NM_ACUMU GROUP BY COD_EMPL, SEC_CONC HAVING count(*) > 1"), IsEmpty());
}

TEST_F(Host, TwoRunsAtOncePostEachRequestOnce)
{
    db.loadLargeDemo(300);
    // The connection is a temporary that lives until the call returns.
    expectOnePostingAcrossRuns(onTheDatabase(settleEverything()), *openConnection(db.settings()));
}

TEST_F(Host, ARequestEditedAfterItsSelectionIsLeftToTheNextRun)
{
    const std::tuple<QString, bool, const char *> cases[] = {
        // the second clerk's edit, whether it is refused, concept|amount|legalised in the end
        {"COD_ESCA = 2, TIP_ESCA = 'E'", true, "1151|1815220.0|S"},
        {"COD_RANG = 10", true, "1150|720000.0|N"},
        {"COD_RANK = 10", true, "1150|720000.0|N"},
        {"NUM_DIAS = 9", false, "1150|3240000.0|S"},
    };
    for (const auto &[edit, isRefused, paid] : cases) {
        SCOPED_TRACE(edit.toStdString());
        TestDatabase demo;
        demo.loadDemo();
        // The trigger plays the second clerk: posting one employee's request edits another's,
        // which the run has already selected but not yet reached.
        demo.sql("CREATE TRIGGER t AFTER INSERT ON NM_ACUMU WHEN new.COD_EMPL = 43987210 BEGIN"
                 " UPDATE NM_VICAP SET "
                 + edit + " WHERE COD_EMPL = 1020745318; END");
        const auto settle = [&] {
            return run(HOST_PROGRAM, settleEverything() << "--database" << demo.file());
        };

        // The NUM_DIAS edit skips this part, because a single run settles it. Its 3240000 is not
        // among the unedited demo's amounts, so the new value was used in that same run.
        if (isRefused) {
            const Finished first = settle();
            EXPECT_EQ(first.status, 1);
            EXPECT_THAT(first.lines(),
                        ElementsAre(AllOf(Has("Error al actualizar NM_VICAP\" Empleado 1020745318"),
                                          Has(": El viático cambió después de la consulta.")),
                                    Has("con errores")));
            // The refused request keeps its zero total and its mark N, and the other seven of the
            // eight are posted.
            EXPECT_EQ(demo.value("SELECT TOT_VIAT, NOV_GENE FROM NM_VICAP WHERE COD_EMPL = 1020745318;"
                                 "SELECT count(*) FROM NM_ACUMU"),
                      "0.0|N\n7");
        }
        // The trigger stays silent in a run after a refusal, since the posting that fires it has
        // already been made.
        EXPECT_EQ(settle().status, 0);
        EXPECT_EQ(
            demo.value("SELECT COD_CONC, VAL_ACUM, IND_LEGA FROM NM_ACUMU JOIN NM_VICAP USING (COD_EMPL)"
                       " WHERE COD_EMPL = 1020745318"),
            paid);
    }
}

TEST_F(Host, ASignalStopsTheRunAfterItsRequest)
{
    db.loadLargeDemo(3000);
    // Without its rows in NM_DVICA one request is refused, so at most 2999 can be posted. It stays
    // pending, which is why all three runs report it again.
    db.sql(
        "PRAGMA journal_mode = WAL; UPDATE NM_RANCK SET TIP_RANG = 'F'; DELETE FROM NM_DVICA WHERE COD_EMPL = 43987210");
    const auto posted = [this] { return db.value("SELECT count(*) FROM NM_ACUMU").toInt(); };
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        QProcess process;
        process.setChildProcessModifier(
            [] { std::signal(SIGHUP, SIG_DFL); }); // The tests may run under nohup.
        process.start(HOST_PROGRAM, onTheDatabase(settleEverything()));
        // The count starts from what earlier rounds posted, so each round sees progress of its
        // own.
        ASSERT_TRUE(eventually([&, before = posted()] { return posted() >= before + 10; }));
        // SIGPIPE would by default end the process at once; the host must survive it and stop for
        // the second signal, with status 3.
        kill(static_cast<pid_t>(process.processId()), SIGPIPE);
        kill(static_cast<pid_t>(process.processId()), signal);

        const Finished stopped = waitFor(process);
        EXPECT_EQ(stopped.status, 3) << signal;
        EXPECT_THAT(stopped.lines(), ElementsAre(Has("no tiene Orígenes"), Has("Proceso interrumpido.")));
        // As many marks as postings: the request in hand got both its commits before the run
        // stopped.
        EXPECT_EQ(db.value("SELECT count(*) FROM NM_VICAP WHERE NOV_GENE = 'S'").toInt(), posted());
        EXPECT_LT(posted(), 2999);
    }
}

TEST_F(Host, TheDateMeansTheSameDayInEveryLocale)
{
    db.loadDemo();
    db.sql("UPDATE NM_VICAP SET FEC_INIC = '2031-12-01'");
    for (const QString locale : {"LC_ALL=es_PA.UTF-8", "LC_ALL=es_CL.UTF-8"}) {
        // The locale is set through env, so it reaches the host without touching the test's own
        // process.
        const auto settle = [&](const QString &date) {
            return run("env",
                       QStringList{locale, HOST_PROGRAM} + onTheDatabase({"--settle", date, "--accumulate"}));
        };
        // Month first and dashes are both refused, whatever the locale. In 07/31/2031 the 31
        // stands where the month belongs.
        for (const char *local : {"07/31/2031", "03-07-2031"})
            EXPECT_EQ(settle(local).output, "Formato de Fecha de Liquidación no válido.\n");
        EXPECT_EQ(settle("03/07/2031").status, 0);
        // Day first: 03/07/2031 is stored as 3 July. DISTINCT would show a second row if a posting
        // had another date.
        EXPECT_EQ(db.value("SELECT DISTINCT FEC_ACUM FROM NM_ACUMU"), "2031-07-03 00:00:00.000");
    }
}

TEST_F(Host, RefusesATableWhoseKeyCountsBlanks)
{
    // Cuts the first COLLATE RTRIM after the start of NM_NOVED out of the schema. SQLite then
    // counts trailing blanks when it compares that key, so a padded contract and a bare one would
    // differ.
    TestDatabase homeMade([](QString schema) {
        const qsizetype key = schema.indexOf(" COLLATE RTRIM", schema.indexOf("TABLE NM_NOVED"));
        return schema.remove(key, qstrlen(" COLLATE RTRIM"));
    });
    homeMade.loadDemo();
    const Finished refused = run(HOST_PROGRAM, settleEverything() << "--database" << homeMade.file());
    EXPECT_EQ(refused.status, 2);
    EXPECT_THAT(refused.output, AllOf(Has("NM_NOVED"), Has("COLLATE RTRIM")));
    EXPECT_EQ(homeMade.value("SELECT sum(TOT_VIAT) FROM NM_VICAP"), "0.0");
}
