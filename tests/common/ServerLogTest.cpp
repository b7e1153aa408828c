/*
 * Follows the error log that TDtmGnLibre keeps in GN_DLOGE. InicLog checks the program and sets
 * the key of company, process, user, program and thread; each GrabarLog then extends the row of
 * that key. After InicLogCache lines are held back instead and written in batches, or when
 * AplicarLogCache is called. SQLite shows the resulting rows, while a recorder posing as SQL
 * Server or Oracle shows the statements and parameters. The cleaning methods work through the
 * application server.
 */
#include "LoadedModule.h"

struct ServerLog : WithServer
{
    // The log refuses to start for a program that is missing from this table.
    ServerLog() { db.sql("INSERT INTO GN_PROGR VALUES ('VNMZEFTO')"); }

    void start(SDatabase &database, int thread = 1)
    {
        common.InicLog("vnmzefto", 3, 77, database, "peña ", at(2026, 7, 5), {}, thread);
    }
    void startCached(SDatabase &database)
    {
        common.InicLogCache("vnmzefto", 3, 77, database, "peña ", at(2026, 7, 5), {}, 1);
    }
    QStringList texts() { return db.sql("SELECT TXT_ERRO FROM GN_DLOGE ORDER BY RMT_ERRO"); }

    /// Plays a server that knows the program, and has `rowsOfKey` rows of the log.
    void play(const QString &driverName)
    {
        recorder.standIn(common.DBGnLibre, driverName);
        recorder.answer = [this](const QString &sql) {
            // This query asks for columns without rows, and its answer gives the cache its fields.
            if (sql.contains("WHERE 1 = 0"))
                return RowSet{makeColumns(common.QryInsGnDlogeCache.fieldDefs())};
            // The count decides what GrabarLog sends: with 0 rows an INSERT, with 1 an UPDATE that
            // appends.
            return sql.contains("GN_PROGR") ? oneValue("COD_PROG", "VNMZEFTO")
                                            : oneValue("CONTEO", rowsOfKey);
        };
    }

    const ScopedClock clock{[] { return at(2026, 7, 6, 9); }};
    Recorder recorder;
    int rowsOfKey = 0;
    QObject owner;
    TDtmGnLibre common{owner};
};

TEST_F(ServerLog, GrowsOneRowForEachKey)
{
    // With the numeric code the message is cut to 1012 characters, but with the code A or without
    // a code all 2000 stay. Removing [ODBC] leaves the blank behind it, hence three blanks after
    // A.
    const QString longText(2000, u'x');
    start(common.DBGnLibre);
    common.GrabarLog(12.7, longText);
    // A user in other capitals is still the same key, so the row grows and keeps the peña it was
    // created with. A different thread gets a row of its own.
    common.gStCodUsua = "PEÑA";
    common.GrabarLog("A", "[ODBC] " + longText);
    common.GrabarLogQ2("sin código");
    EXPECT_TRUE(common.gBoIndErro);
    start(common.DBGnLibre, 2);
    common.GrabarLogQ2(longText);

    EXPECT_THAT(texts(), ElementsAre("<b>13:</b>  " + longText.first(1012) + "\r\n<b>A:</b>   " + longText
                                         + "\r\nsin código",
                                     longText));
    EXPECT_EQ(db.value("SELECT * FROM GN_DLOGE LIMIT 1").section(u'|', 0, 9),
              "peña|2026-07-06 09:00:00.000|A|3|77|peña|VNMZEFTO|2026-07-05 00:00:00.000|1|1");
}

TEST_F(ServerLog, SaysWhatFailed)
{
    EXPECT_EQ(
        errorOf([&] { common.InicLogCache(" ", 3, 77, common.DBGnLibre, "ANA", {}, {}, 1); }),
        "Error al iniciar Log de Errores: El código de programa no ha sido encontrado en el maestro de programas.");
    // The failed start must leave neither its program nor the cache mode behind.
    EXPECT_EQ(common.gStCodProg, "vemlor-tests");
    EXPECT_FALSE(common.gBoCacheLogErrores);

    start(common.DBGnLibre);
    // The user ANA does stay from the failed start, although start passes another one.
    EXPECT_EQ(common.gStCodUsua, "ANA");
    db.sql("DROP TABLE GN_DLOGE");
    EXPECT_EQ(errorOf<EDatabaseError>([&] { common.GrabarLog(1, "x"); }),
              "Error GrabarLog: no such table: GN_DLOGE");
    EXPECT_TRUE(common.gBoIndErro);
}

TEST_F(ServerLog, WritesFiftyAtATimeAndNoLineTwice)
{
    // The trigger makes one line of the batch fail, to show that the other lines are written and
    // that this one is kept.
    db.sql(
        "CREATE TRIGGER picky BEFORE INSERT ON GN_DLOGE WHEN new.TXT_ERRO = '7' BEGIN SELECT RAISE(ABORT, 'no'); END");
    startCached(common.DBGnLibre);
    for (int line = 1; line < 50; ++line)
        common.GrabarLogQ2(QString::number(line));
    EXPECT_THAT(texts(), IsEmpty());
    common.GrabarLogQ2("50");
    // The fiftieth line starts the writing: 50 lines less the rejected 7 leave 49 rows.
    EXPECT_THAT(texts(), SizeIs(49));

    db.sql("DROP TRIGGER picky");
    common.GrabarLogQ2("51");
    common.AplicarLogCache();
    // The 49 rows end with 50 at index 48. The 7 follows on the next attempt, ahead of 51, and
    // nothing written before is sent again.
    EXPECT_THAT(texts().mid(48), ElementsAre("50", "7", "51"));
    EXPECT_TRUE(common.QryInsGnDlogeCache.isEmpty());
}

TEST_F(ServerLog, PendingLinesGoToTheirOwnConnection)
{
    TestDatabase other;
    other.sql("INSERT INTO GN_PROGR VALUES ('VNMZEFTO')");
    SDatabase second(nullptr, "second");
    second.settings = other.settings();

    startCached(common.DBGnLibre);
    common.GrabarLogQ2("primera");
    // Starting a log on another connection must first write the pending line to the old one, or
    // primera would be lost or end up in the wrong database.
    start(second);
    common.GrabarLogQ2("segunda");
    EXPECT_THAT(texts(), ElementsAre("primera"));
    EXPECT_EQ(other.value("SELECT TXT_ERRO FROM GN_DLOGE"), "segunda");
}

TEST_F(ServerLog, SpeaksToSqlServer)
{
    play("MSSQL");
    start(common.DBGnLibre);
    common.GrabarLog(1, "a");
    rowsOfKey = 1;
    common.GrabarLog(1, "b");

    const auto count = Has("SELECT COUNT(COD_EMPR) AS CONTEO");
    ASSERT_THAT(
        recorder.statements(),
        ElementsAre(
            "SET NOCOUNT OFF", "SET DATEFORMAT dmy", Has("FROM GN_PROGR"), "SET NOCOUNT OFF", count,
            AllOf(Has("INSERT INTO GN_DLOGE"), Not(Has("RMT_ERRO"))), "SET NOCOUNT ON", "SET NOCOUNT OFF",
            count,
            Has(" SET \r\n TXT_ERRO = CAST(TXT_ERRO AS NVARCHAR(MAX)) + CHAR(13) + CHAR(10) + :PST_TXT_ERRO \r\n"),
            "SET NOCOUNT ON"));
    EXPECT_EQ(
        recorder.calls[9].params,
        "PST_TXT_ERRO=<b>1:</b>  b PSM_COD_EMPR=3 PIN_RMT_LOGP=77 PST_COD_USUA=PEñA PST_COD_PROG=VNMZEFTO PIN_RMT_THRD=1");

    // The SET statements work and all others fail, to show that NOCOUNT is switched back on even
    // when the write throws.
    recorder.answer = [](const QString &sql) {
        return sql.startsWith("SET") ? RowSet() : throw EDatabaseError("caído");
    };
    EXPECT_EQ(errorOf([&] { common.GrabarLog(1, "c"); }), "Error GrabarLog: caído");
    EXPECT_EQ(recorder.calls.back().sql, "SET NOCOUNT ON");
}

TEST_F(ServerLog, SendsOracleARowNumber)
{
    play("ORA");
    start(common.DBGnLibre);
    common.GrabarLog(1, "a");
    // The cached way sends no count: it fetches the columns once and then inserts. Both ways must
    // supply RMT_ERRO, with 0 as its value.
    startCached(common.DBGnLibre);
    common.GrabarLog(1, "b");
    common.AplicarLogCache();

    ASSERT_THAT(recorder.statements(),
                ElementsAre("ALTER SESSION SET NLS_DATE_FORMAT = 'DD/MM/YYYY'", Has("GN_PROGR"),
                            Has("CONTEO"),
                            AllOf(Has("TXT_ERRO  \r\n, RMT_ERRO \r\n) \r\n VALUES"),
                                  Has(":PST_TXT_ERRO  \r\n, :PIN_RMT_ERRO \r\n) ")),
                            Has("GN_PROGR"), Has("WHERE 1 = 0"), Has("INSERT INTO GN_DLOGE")));
    EXPECT_THAT(recorder.calls[3].params, Has("PIN_RMT_ERRO=0"));
    EXPECT_THAT(recorder.calls[6].params, Has("RMT_ERRO=0"));
}

TEST_F(ServerLog, IsCleanedUpThroughTheApplicationServer)
{
    for (const int thread : {1, 2}) {
        start(common.DBGnLibre, thread);
        common.GrabarLog(1, "a");
    }
    // The stored names differ in capitals and trailing blanks from those passed below and must
    // still match. Process 78 and the user Luis are there to prove that nothing else is deleted.
    db.sql("INSERT INTO GN_LOGPR VALUES (3, 77, 'Peña', 'VNmZefto'), (3, 78, 'Peña', 'VNmZefto');"
           "INSERT INTO GN_RGPRO VALUES (3, 77, 'Peña    ', 'VNmZefto'), (3, 77, 'Luis', 'VNmZefto')");
    common.LimpiarLogErrores(remote, 3, 77, " peña", "vnmzefto ");
    common.LimpiarRegistroProc(remote, 3, 77, "peña", "vnmzefto");
    EXPECT_THAT(
        db.sql("SELECT 1 FROM GN_DLOGE; SELECT RMT_LOGP FROM GN_LOGPR; SELECT COD_USUA FROM GN_RGPRO"),
        ElementsAre("78", "Luis"));

    db.sql("DROP TABLE GN_DLOGE; DROP TABLE GN_RGPRO");
    EXPECT_EQ(errorOf([&] { common.LimpiarLogErrores(remote, 3, 78, "peña", "vnmzefto"); }),
              "Error al Borrar el Detalle del Log de Errores: no such table: GN_DLOGE");
    // The detail rows are deleted first, so when that fails the entry of process 78 must still be
    // there.
    EXPECT_EQ(db.value("SELECT RMT_LOGP FROM GN_LOGPR"), "78");
    EXPECT_EQ(errorOf([&] { common.LimpiarRegistroProc(remote, 3, 77, "a", "b"); }),
              "Error al Borrar el Registro del Proceso: no such table: GN_RGPRO");
}
