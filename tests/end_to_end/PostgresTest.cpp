// A real database server, reached through ODBC.

#include "LoadedModule.h"
#include "Processes.h"
#include "runtime/Text.h"

#include <QDir>

#include <unistd.h>

namespace {

// Starts a private PostgreSQL server for each test, creates the project's tables in it, and drives
// it both through the host as a child process and through the module's classes inside the test.
// SetUp prepares the server, the ODBC sources and the environment that child processes inherit;
// copyFrom then brings over demo data from SQLite where a test needs it. The results are compared
// with SQLite's or with fixed values. Other tests cut connections on purpose, from inside a
// trigger or from a second session, and check that work is neither lost nor stored twice.
const QString password = "s3;cr}et{=ñ"; // It would break a connection string.

/// A throwaway PostgreSQL on a socket of its own, with the project's tables, as the data source "vemlor".
class Postgres : public Test
{
protected:
    void SetUp() override
    {
        // The folders come sorted by name and the last is taken. With none found the prefix stays
        // empty, and the programs are looked up in the PATH.
        const QStringList versions = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        m_programs = versions.isEmpty() ? "" : "/usr/lib/postgresql/" + versions.last() + "/bin/";
        writeFile(m_folder.filePath("password"), password.toUtf8());
        // The server's programs run as postgres when the tests run as root, so that user must own
        // the folder. The password file has to be written first, so that it changes hands too.
        if (geteuid() == 0)
            run("chown", {"-R", "postgres", m_folder.path()});
        // Password checks are switched on for the socket as well; otherwise a wrong password would
        // be let in. Skipping the sync is fine for data that lasts one test.
        administer("initdb", {"--no-sync", "-A", "scram-sha-256", "-U", "vemlor", "-E", "UTF8", "--pwfile",
                              m_folder.filePath("password")});
        // The empty -h turns TCP off and -k puts the socket in the test's own folder. The port
        // then merely names the socket file and cannot clash with another server.
        administer("pg_ctl",
                   {"start", "-l", m_folder.filePath("log"), "-o", "-F -h '' -p 5432 -k " + m_folder.path()});

        // The driver undoes a failed statement of a transaction; for the source "strict" it does not.
        const QByteArray source = "Driver=PostgreSQL Unicode\nDatabase=postgres\nPort=5432\nServername="
                                  + m_folder.path().toUtf8() + "\n";
        // Both sources reach the same server and differ in the Protocol line alone.
        writeFile(m_folder.filePath("odbc.ini"),
                  "[vemlor]\n" + source + "[strict]\nProtocol=7.4-0\n" + source);
        // Set in this process, so that connections opened here and programs started later find the
        // same sources and password. PGPASSWORD is for psql.
        qputenv("ODBCINI", m_folder.filePath("odbc.ini").toUtf8());
        qputenv("VEMLOR_PASSWORD", password.toUtf8());
        qputenv("PGPASSWORD", password.toUtf8());
        // Without ON_ERROR_STOP psql would go on after a failed statement and still end with 0,
        // and the check below would miss a half-made schema.
        const Finished schema = run(m_programs + "psql", {"-X", "-h", m_folder.path(), "-p", "5432", "-U",
                                                          "vemlor", "-d", "postgres", "-v", "ON_ERROR_STOP=1",
                                                          "-f", SOURCE_DIR "/db/postgresql.sql"});
        ASSERT_EQ(schema.status, 0) << schema.errors.toStdString();
    }

    // Stops the server without a tidy shutdown, as its data goes away with the folder. This must
    // come before the fixture's members are destroyed, which removes the folder under the server.
    void TearDown() override { administer("pg_ctl", {"stop", "-m", "immediate"}); }

    // Copies the rows of the SQLite tables into tables of the same name, which SetUp has already
    // created. A refused row fails the test, but FAIL returns from this method alone and the
    // calling test goes on.
    void copyFrom(TestDatabase &source)
    {
        const auto from = openConnection(source.settings());
        const auto to = openConnection(settings);
        for (const QString &table : source.sql("SELECT name FROM sqlite_master WHERE type = 'table'")) {
            const RowSet all = from->select("SELECT * FROM " + table);
            std::vector<RowChange> inserts;
            for (const Row &row : all.rows)
                inserts.push_back({all.columns, {}, row});
            for (const Refusal &refusal : TableWriter(table, {}).write(*to, inserts))
                FAIL() << refusal.text.toStdString();
        }
    }

    // Holds no password: that comes from VEMLOR_PASSWORD, which the test of the wrong password
    // changes.
    const ConnectionSettings settings{.driverName = "POSTGRESQL", .server = "vemlor", .userName = "vemlor"};
    const QStringList hostOptions = settleEverything() << "--odbc"
                                                       << "vemlor"
                                                       << "--driver"
                                                       << "POSTGRESQL"
                                                       << "--db-user"
                                                       << "vemlor";

private:
    /// The server refuses to run as root.
    void administer(const QString &program, const QStringList &arguments)
    {
        QStringList command = QStringList{m_programs + program, "-D", m_folder.filePath("data")} + arguments;
        if (geteuid() == 0)
            command =
                QStringList{"setpriv", "--reuid=postgres", "--regid=postgres", "--clear-groups"} + command;
        const Finished finished = run(command.first(), command.mid(1));
        // Records the failure without stopping SetUp; if the server is not up, the assertion on
        // the schema ends it.
        EXPECT_EQ(finished.status, 0) << finished.errors.toStdString();
    }

    QTemporaryDir m_folder;
    QString m_programs;
};

/// A table in the order of the requests, without what differs by nature: padding, and the time of writing.
std::vector<Row> comparable(Connection &database, const QString &table)
{
    // The order makes row n of one database the counterpart of row n of the other, so the lists
    // can be compared directly.
    RowSet all = database.select("SELECT * FROM " + table + " ORDER BY COD_EMPR, COD_EMPL, SEC_CONC");
    for (Row &row : all.rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if ((*all.columns)[i].name == Identifier("ACT_HORA"))
                row[i] = Null;
            else if (row[i].kind() == Variant::Kind::Text)
                row[i] = withoutTrailingBlanks(row[i].toString());
        }
    }
    return all.rows;
}

} // namespace

TEST_F(Postgres, SettlesTheDemoAsSqliteDoes)
{
    TestDatabase sqlite;
    sqlite.loadDemo();
    copyFrom(sqlite);
    // Company 1 settles without errors, company 2 with refusals, so both outcomes are compared.
    for (const auto &[company, status] : {std::pair{"1", 0}, {"2", 1}}) {
        const QStringList more{"--company", company, "--report", sqlite.beside("report.pdf")};
        // Both runs get the same report path, one after the other. The path appears in the output,
        // so a different one would make the comparison below fail.
        const Finished embedded =
            run(HOST_PROGRAM, settleEverything() << "--database" << sqlite.file() << more);
        const Finished served = run(HOST_PROGRAM, hostOptions + more);
        EXPECT_EQ(served.status, status) << served.errors.toStdString();
        EXPECT_EQ(served.output, embedded.output);
    }

    const auto left = openConnection(sqlite.settings());
    const auto right = openConnection(settings);
    for (const char *table : {"NM_VICAP", "NM_ACUMU"})
        EXPECT_EQ(comparable(*left, table), comparable(*right, table));
    // The logo is binary data, which must come through the copy byte for byte.
    const QString logo = "SELECT BMP_REPO FROM GN_EMPRE WHERE COD_EMPR = 1";
    EXPECT_EQ(left->select(logo).rows, right->select(logo).rows);
    // The same key bare, with one blank and with five must find the same two rows.
    for (const char *key : {"AUD01", "AUD01 ", "AUD01     "})
        EXPECT_THAT(right->select("SELECT 1 FROM BI_CARGO WHERE COD_CARG = :C", {{"C", key}}).rows,
                    SizeIs(2));
}

TEST_F(Postgres, KeepsTheServerLogAndHandsOutNumbers)
{
    expectDistinctNumbersAcrossProcesses(settings);

    QObject owner;
    TDtmGnLibre common(owner);
    common.DBGnLibre.settings = settings;
    Connection &database = common.DBGnLibre.session();
    database.execute("INSERT INTO GN_PROGR VALUES ('PROG')");
    const QString longText(5000, u'ñ');
    // The program is stored as PROG and asked for as prog, so case must not matter. After InicLog
    // the two texts gather in one row, with the blank after "uno" and the milliseconds of the date
    // kept.
    common.InicLog("prog", 1, 77, common.DBGnLibre, "peña", at(2026, 7, 5, 1, 2, 3, 4), {}, 1);
    common.GrabarLog(1, "uno ");
    common.GrabarLogQ2(longText);
    // From here lines wait in memory until AplicarLogCache writes them; here that is one empty
    // line, numbered 2.
    common.InicLogCache("prog", 1, 77, common.DBGnLibre, "peña", {}, {}, 2);
    common.GrabarLogQ2("");
    common.AplicarLogCache();
    EXPECT_THAT(database.select("SELECT RMT_ERRO, FEC_PROC, TXT_ERRO FROM GN_DLOGE ORDER BY 1").rows,
                ElementsAre(ElementsAre(1, at(2026, 7, 5, 1, 2, 3, 4), "<b>1:</b>  uno \r\n" + longText),
                            ElementsAre(2, TDateTime(), "")));

    EXPECT_THROW(common.GenerarRMT(VarArray{7, "NO_TABLA", "RMT_FLAG"}), EDatabaseError);
    // The counter stood at 100 after the draws at the top of this test, so the next number is 101.
    EXPECT_EQ(common.GenerarRMT(VarArray{7, "GN_DLOGF", "RMT_FLAG"}), 101);
}

TEST_F(Postgres, RefusesAWrongPasswordWithoutShowingIt)
{
    // Replaces the password that SetUp put in the environment; the host inherits the wrong one.
    qputenv("VEMLOR_PASSWORD", "equivocada");
    const Finished refused = run(HOST_PROGRAM, hostOptions);
    EXPECT_EQ(refused.status, 2);
    EXPECT_THAT(refused.output + refused.errors,
                AllOf(Has("password authentication failed"), Not(Has("equivocada"))));
}

TEST_F(Postgres, AConnectionLostInMidRunEndsInTheErrorList)
{
    TestDatabase sqlite;
    sqlite.loadDemo();
    copyFrom(sqlite);
    // A session apart from the host's, so it outlives the cut and can read the result.
    const auto database = openConnection(settings);
    // The function ends the very session that runs the update. The sleep gives the server a point
    // at which to act on the signal before the trigger can return.
    database->execute(
        "CREATE FUNCTION hang_up() RETURNS trigger LANGUAGE plpgsql AS"
        " 'BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); RETURN NEW; END'");
    database->execute(
        "CREATE TRIGGER hang_up BEFORE UPDATE ON NM_VICAP FOR EACH ROW WHEN (NEW.COD_EMPL = 79654120)"
        " EXECUTE FUNCTION hang_up()");

    const Finished cut = run(HOST_PROGRAM, hostOptions);
    EXPECT_EQ(cut.status, 1) << cut.errors.toStdString();
    EXPECT_THAT(cut.lines(),
                ElementsAre(Has("Error al actualizar NM_VICAP\" Empleado 79654120"),
                            Has("Se generó un error"), Has("Se generó un error"), Has("con errores")));
    // Three requests are marked and three are posted, so the lost connection left none half done.
    EXPECT_THAT(
        database
            ->select("SELECT count(*), (SELECT count(*) FROM NM_ACUMU) FROM NM_VICAP WHERE NOV_GENE = 'S'")
            .rows,
        ElementsAre(ElementsAre(3, 3)));
}

TEST_F(Postgres, TwoRunsAtOncePostEachRequestOnce)
{
    TestDatabase sqlite;
    sqlite.loadLargeDemo(300);
    copyFrom(sqlite);
    const auto database = openConnection(settings);
    expectOnePostingAcrossRuns(hostOptions, *database);

    // The driver counts no rows for a block.
    EXPECT_THAT(errorOf([&] { database->executeCounted("DO 'BEGIN DELETE FROM NM_ACUMU; END'", {}); }),
                Has("no informó cuántos"));
    // The block did delete the rows, but an unknown count is an error and the deletion is undone:
    // the 300 are still there.
    EXPECT_THAT(database->select("SELECT 1 FROM NM_ACUMU").rows, SizeIs(300));
}

TEST_F(Postgres, TrailingBlanksNeverDecideWhetherARowIsFound)
{
    TestDatabase sqlite;
    sqlite.loadDemo();
    copyFrom(sqlite);
    const auto database = openConnection(settings);
    // The same contract is now stored without a trailing blank in one table, with one in another
    // and with two in the third. The program, the user and the counter's table name also differ in
    // case or blanks from what is asked for below.
    for (const char *change :
         {"ALTER TABLE NM_NOVED ALTER NRO_CONT TYPE VARCHAR(12)",
          "ALTER TABLE NM_PDJEF ALTER NRO_CONT TYPE TEXT USING RTRIM(NRO_CONT) || ' '",
          "ALTER TABLE NM_VICAP ALTER NRO_CONT TYPE VARCHAR(12) USING RTRIM(NRO_CONT) || '  '",
          "INSERT INTO GN_PROGR VALUES ('PROG')", "INSERT INTO GN_RGPRO VALUES (1, 77, 'Ana', 'Prog')",
          "INSERT INTO GN_CORMT VALUES (1, 'GN_DLOGF ', 41)"})
        database->execute(change);
    EXPECT_EQ(run(HOST_PROGRAM, hostOptions).status, 0);
    // The same total as the demo's eight postings on SQLite, so no lookup failed for the sake of a
    // blank.
    EXPECT_EQ(database->select("SELECT sum(VAL_ACUM) FROM NM_ACUMU").rows[0][0], 9418891);

    QObject owner;
    TDtmGnLibre common(owner);
    common.DBGnLibre.settings = settings;
    EXPECT_NO_THROW(common.InicLog("prog    ", 1, 77, common.DBGnLibre, "ANA", {}, {}, 1));
    // The stored counter is 41 under a name with a trailing blank. Had it been missed, a new
    // counter would have begun at 1.
    EXPECT_EQ(common.GenerarRMT(VarArray{1, "GN_DLOGF", "RMT_FLAG"}), 42);

    NmZeftoServer server(*database);
    // Makes the server reachable under its name within this process; it must stay alive until the
    // remote call below is over.
    const AppServerRegistration registration(NmZeftoServer::name, server);
    SDCOMConnection remote;
    remote.ServerName = NmZeftoServer::name;
    common.LimpiarRegistroProc(remote, 1, 77, "ANA     ", "PROG    ");
    EXPECT_THAT(database->select("SELECT 1 FROM GN_RGPRO").rows, IsEmpty());
    EXPECT_THAT(database->select("SELECT 1 FROM GN_EMPRE WHERE COD_EMPR = :C", {{"C", "01"}}).rows, SizeIs(1))
        << "a text that is compared with a number is still read as one";
}

TEST_F(Postgres, TheServerLogOutlivesALostConnection)
{
    const auto database = openConnection(settings);
    // A sequence knows no rollback, so this hangs up on the second line only once.
    for (
        const char *statement :
        {"INSERT INTO GN_PROGR VALUES ('PROG')", "CREATE SEQUENCE lines",
         "CREATE FUNCTION hang_up() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN IF nextval(''lines'') = 2 THEN"
         " PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); END IF; RETURN NEW; END'",
         "CREATE TRIGGER hang_up BEFORE INSERT ON GN_DLOGE FOR EACH ROW EXECUTE FUNCTION hang_up()"})
        database->execute(statement);
    QObject owner;
    TDtmGnLibre common(owner);
    common.DBGnLibre.settings = settings;
    common.InicLogCache("PROG", 1, 77, common.DBGnLibre, "ANA", {}, {}, 1);
    for (const char *line : {"uno", "dos", "tres"})
        common.GrabarLogQ2(line);
    // The second insert loses the connection, and the caller is told instead of the log being
    // retried in silence.
    EXPECT_THROW(common.AplicarLogCache(), EConnectionLost);
    // The lines were kept, so a second call on a new session stores the three of them, in order
    // and without a double.
    common.AplicarLogCache();
    EXPECT_THAT(database->select("SELECT TXT_ERRO FROM GN_DLOGE ORDER BY RMT_ERRO").rows,
                ElementsAre(ElementsAre("uno"), ElementsAre("dos"), ElementsAre("tres")));

    // The rest of a lost transaction must not be committed piecemeal by a new session.
    const auto execute = [&](const char *sql) { common.DBGnLibre.session().execute(sql); };
    // Asks for the session anew each time, which is where a replacement could slip in. After the
    // loss, DELETE on a fresh session would take effect at once, so it and COMMIT must fail too.
    execute("BEGIN");
    for (const char *statement :
         {"SELECT pg_terminate_backend(pg_backend_pid())", "DELETE FROM GN_DLOGE", "COMMIT"})
        EXPECT_THROW(execute(statement), EConnectionLost) << statement;
    // COMMIT closed the lost transaction, so the session is usable again, and the three lines
    // survive.
    EXPECT_THAT(common.DBGnLibre.session().select("SELECT 1 FROM GN_DLOGE").rows, SizeIs(3));
}

TEST_F(Postgres, ASessionThatEndsWhileIdleIsNoticed)
{
    const auto database = openConnection(settings);
    database->execute("INSERT INTO GN_PROGR VALUES ('PROG')");
    // Ends the other client sessions and waits up to 60000 ms for each to be gone, so that the
    // next call surely meets a dead connection. Its own session is spared.
    const auto hangUp = [&] {
        database->select("SELECT pg_terminate_backend(pid, 60000) FROM pg_stat_activity"
                         " WHERE backend_type = 'client backend' AND pid <> pg_backend_pid()");
    };

    // A round stores some lines, queues more, and then loses its idle session. The flag decides
    // whether drawing a number or writing the log is the first to notice.
    struct Case
    {
        int linesStored;
        int linesPending;
        bool drawsANumberFirst;
    };
    for (const Case &c : {Case{0, 1, false}, {0, 2, false}, {1, 1, false}, {50, 2, false}, {0, 1, true}}) {
        SCOPED_TRACE(Message() << c.linesStored << " stored, " << c.linesPending << " pending");
        // Emptying both tables lets every round start with no lines and a counter that gives 1.
        database->execute("TRUNCATE GN_DLOGE, GN_CORMT");
        QObject owner;
        TDtmGnLibre common(owner);
        common.DBGnLibre.settings = settings;
        common.InicLogCache("PROG", 1, 77, common.DBGnLibre, "ANA", {}, {}, 1);
        std::vector<Row> lines;
        // Texts count on across both calls: with 50 stored and 2 pending they run from "0" to
        // "51", so a lost, doubled or misplaced line shows up in the comparison.
        const auto log = [&](int count) {
            for (int i = 0; i < count; ++i) {
                lines.push_back({QString::number(lines.size())});
                common.GrabarLogQ2(lines.back()[0].toString());
            }
        };
        const auto drawANumber = [&] { return common.GenerarRMT(VarArray{1, "GN_DLOGF", "RMT_FLAG"}); };

        log(c.linesStored);
        common.AplicarLogCache();
        log(c.linesPending);
        hangUp();
        // Whichever call first uses the dead session reports the loss, once. After a failed draw
        // the log is therefore written at the first attempt.
        if (c.drawsANumberFirst)
            EXPECT_THROW(drawANumber(), EConnectionLost);
        else
            EXPECT_THROW(common.AplicarLogCache(), EConnectionLost);
        common.AplicarLogCache();
        EXPECT_EQ(database->select("SELECT TXT_ERRO FROM GN_DLOGE ORDER BY RMT_ERRO").rows, lines);
        // Still 1, also in the round where a draw failed, so the failed draw used up no number.
        EXPECT_EQ(drawANumber(), 1);
    }

    // A refusal is no loss, even in a transaction that goes on to refuse every statement.
    const auto strict =
        openConnection({.driverName = "POSTGRESQL", .server = "strict", .userName = "vemlor"});
    strict->execute("BEGIN");
    EXPECT_THAT(errorOf([&] { strict->select("SELECT 1 / 0"); }), Has("division by zero"));
    // This source does not undo the failed statement, so the server refuses whatever follows until
    // the ROLLBACK. The connection itself is sound and must not be marked for replacement.
    EXPECT_THAT(errorOf([&] { strict->select("SELECT 1"); }), Has("transaction is aborted"));
    strict->execute("ROLLBACK");
    EXPECT_FALSE(strict->needsReplacing());
    // PostgreSQL has no time limit by default, so 30s shows that the session has one and that the
    // ROLLBACK left it in place.
    EXPECT_EQ(strict->select("SHOW statement_timeout").rows[0][0], "30s");
}

TEST_F(Postgres, DrawingANumberLeavesTheCallersTransactionToTheCaller)
{
    const TestDatabase sqlite;
    for (const ConnectionSettings &engine : {settings, sqlite.settings()}) {
        QObject owner;
        TDtmGnLibre common(owner);
        common.DBGnLibre.settings = engine;
        Connection &database = common.DBGnLibre.session();
        // ROLLBACK has to come first. It takes back the drawn number along with the row, so the
        // second round draws 1 again; after a COMMIT the next number would be 2.
        for (const auto &[ending, rows] : {std::pair{"ROLLBACK", 0}, {"COMMIT", 1}}) {
            database.execute("BEGIN");
            database.execute("INSERT INTO GN_PROGR VALUES ('PROG')");
            EXPECT_EQ(common.GenerarRMT(VarArray{1, "GN_DLOGF", "RMT_FLAG"}), 1);
            // A failed statement normally spoils a whole PostgreSQL transaction, and COMMIT would
            // then store nothing. The row found after COMMIT shows that this refusal left the
            // caller's work intact.
            EXPECT_THROW(common.GenerarRMT(VarArray{1, "NO_TABLA", "RMT_FLAG"}), EDatabaseError);
            database.execute(ending);
            EXPECT_THAT(database.select("SELECT 1 FROM GN_PROGR").rows, SizeIs(rows)) << ending;
        }
    }
}
