/*
 * Tests how TDtmGnLibre hands out record numbers and how it writes series of flags that use them.
 * GenerarRMT locks the counter table GN_CORMT, compares the counter with the highest number in the
 * target table, stores the next one and commits. A series of flags goes through InicBanderas,
 * GenerarBandera and CerrarBanderas, in that order; each flag is a line in a text file and a
 * numbered row in GN_DLOGF. A scripted recorder, real SQLite files and several processes check the
 * statements, the results and the locking.
 */
#include "Database.h"
#include "Processes.h"
#include "UGnLibre.h"

struct RecordNumbers : WithServer
{
    QObject owner;
    TDtmGnLibre common{owner};
};

TEST_F(RecordNumbers, FollowTheHigherOfCounterAndTable)
{
    // The next number is one above the higher of the two, so 10 and 15 give 16. An empty string
    // leaves the row out, and a NULL counter counts like a missing one.
    const std::tuple<QString, QString, int> cases[] = {// counter, highest in the table, next
                                                       {"", "", 1},      {"", "41", 42}, {"10", "7", 11},
                                                       {"10", "15", 16}, {"10", "", 11}, {"NULL", "4", 5}};
    for (const auto &[counter, highest, next] : cases) {
        // The 999 belongs to company 2 and must not affect the numbers of company 1.
        db.sql(
            "DELETE FROM GN_CORMT; DELETE FROM GN_DLOGF; INSERT INTO GN_DLOGF (COD_EMPR, RMT_FLAG) VALUES (2, 999)");
        if (!counter.isEmpty())
            db.sql("INSERT INTO GN_CORMT VALUES (1, 'GN_DLOGF', " + counter + ")");
        if (!highest.isEmpty())
            db.sql("INSERT INTO GN_DLOGF (COD_EMPR, RMT_FLAG) VALUES (1, " + highest + ")");
        // The table name is given in small letters but must lead to the counter row stored in
        // capitals.
        EXPECT_EQ(common.GenerarRMT(VarArray{1, "gn_dlogf", "RMT_FLAG"}), next);
        EXPECT_EQ(db.value("SELECT * FROM GN_CORMT"), "1|GN_DLOGF|" + QString::number(next));
    }

    EXPECT_THROW(common.GenerarRMT(VarArray{1, "NO_TABLA", "RMT_FLAG"}), EDatabaseError);
    EXPECT_NO_THROW(db.sql("DELETE FROM GN_CORMT")) << "a failure must release the lock";
}

TEST_F(RecordNumbers, TakeOnlyPlainNamesIntoTheirStatements)
{
    Recorder recorder;
    // Table and column names cannot be bound as parameters and end up in the statement text. Names
    // that are empty, start with a digit or contain blanks or punctuation must be refused before a
    // single statement is sent.
    recorder.standIn(common.DBGnLibre, "ORA");
    recorder.answer = [](const QString &sql) {
        return oneValue(sql.contains("MAX (") ? "SECUENCIAL" : "RMT_MAXI", 4);
    };
    for (const char *name : {"", "T; DROP TABLE X", "1) FROM T --", "A B", "1A"}) {
        EXPECT_THROW(common.GenerarRMT(VarArray{1, name, "C"}), Exception);
        EXPECT_THROW(common.GenerarRMT(VarArray{1, "T", name}), Exception);
    }
    EXPECT_THAT(recorder.statements(), IsEmpty());

    common.GenerarRMT(VarArray{1, "T", "C"});
    // The first statement, skipped here, comes before the lock. The lock must precede both reads,
    // or two callers could read the same counter and get the same number.
    EXPECT_THAT(recorder.statements().mid(1),
                ElementsAre("(lock GN_CORMT)", Has("SELECT RMT_MAXI"),
                            " SELECT MAX (C) AS SECUENCIAL  FROM T WHERE (COD_EMPR = :P_COD_EMPR) ",
                            Has("UPDATE GN_CORMT"), "(commit)"));
}

TEST(RecordNumbersAcrossProcesses, NeverRepeat)
{
    // No session may be open across a fork, so the processes work on a copy.
    const TestDatabase db;
    QFile::copy(db.file(), db.beside("shared.db"));
    expectDistinctNumbersAcrossProcesses({.driverName = "SQLITE", .database = db.beside("shared.db")});
}

TEST_F(RecordNumbers, NumberTheFlagsOfEachSeries)
{
    const ScopedClock clock([] { return at(2026, 7, 6, 9); });
    const QString file = db.beside("new/folder/flags.txt");
    // This connection has no settings, yet the rows arrive in the test database, so they do not go
    // through the connection handed to InicBanderas.
    SDatabase unused(nullptr, "unused");
    unused.settings = {};
    common.gSmCodigoEmpresa = 3;
    common.gInRmtLogP = 77;
    common.gStCodProg = "PROG";

    for (const char *flag : {"uno", "dos"}) {
        EXPECT_THAT(errorOf([&] { common.GenerarBandera(flag); }), Has("sin haber iniciado"));
        common.InicBanderas(file, unused, flag, at(2026, 7, 5));
        // InicBanderas does not open the file yet; the first flag does, and creates the missing
        // folders. Both series append to the same file.
        EXPECT_FALSE(common.gBoBanderasAbierto);
        common.GenerarBandera(flag);
        EXPECT_TRUE(common.gBoBanderasAbierto);
        common.CerrarBanderas({}, {});
        common.CerrarBanderas({}, {});
        EXPECT_FALSE(common.gTxArcBand.isOpen());
    }
    // The write to the file fails here, and the checks below still find two rows and a counter of
    // 2. A flag that did not reach its file must leave no row and use up no number.
    common.InicBanderas("/dev/full", unused, {}, {});
    EXPECT_THROW(common.GenerarBandera("tres"), EInOutError);
    EXPECT_EQ(readFile(file), "uno\ndos\n");
    // The second series was started with dos, but its row keeps the uno of the first one in the
    // user column; dos appears just as the flag.
    EXPECT_THAT(db.sql("SELECT * FROM GN_DLOGF; SELECT RMT_MAXI FROM GN_CORMT"),
                ElementsAre("uno|2026-07-06 09:00:00.000|A|3|77|uno|PROG|2026-07-05 00:00:00.000|1|uno",
                            "uno|2026-07-06 09:00:00.000|A|3|77|uno|PROG|2026-07-05 00:00:00.000|2|dos",
                            "2"));

    common.InicBanderas(file, unused, {}, {}); // The series that failed was never ended.
    common.GenerarBandera("cuatro");
    EXPECT_EQ(readFile(file), "uno\ndos\ncuatro\n");
}

TEST_F(RecordNumbers, AFlagsFileThatTheCallerOpenedServesOneSeries)
{
    // The file already open wins over the name first.txt, but for this series alone, whether it
    // wrote a flag or was closed without one. The next InicBanderas must let go of it, so that dos
    // goes to second.txt, which gathers one line from each pass.
    for (const bool ended : {false, true}) {
        common.gTxArcBand.open(db.beside("own.txt"), TextFile::Mode::Rewrite);
        common.InicBanderas(db.beside("first.txt"), common.DBGnLibre, "ANA", {});
        if (ended)
            common.CerrarBanderas({}, {}); // Without a flag, so it leaves the file open.
        else
            common.GenerarBandera("uno");

        common.InicBanderas(db.beside("second.txt"), common.DBGnLibre, "ANA", {});
        common.GenerarBandera("dos");
        common.CerrarBanderas({}, {});
        EXPECT_EQ(readFile(db.beside("own.txt")), ended ? "" : "uno\n");
    }
    EXPECT_EQ(readFile(db.beside("second.txt")), "dos\ndos\n");
}
