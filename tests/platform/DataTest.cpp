/*
 * Checks the data layer from the bottom up: rewriting SQL text, running it on SQLite, and keeping
 * rows in datasets. Statements go through the module's own connection, while the test database
 * reads and prepares the same data beside it, so the two can be compared. The dataset test needs
 * no server, since its fields are declared in memory.
 */
#include "Database.h"
#include "data/SqlText.h"

TEST(SqlText, FindsMarkersAndConditionalsOutsideQuotes)
{
    // A name used twice gives two markers. Colons inside quotes and comments, and the double colon
    // of a cast, must stay as they are.
    EXPECT_EQ(withPositionalMarkers(u"a=:A AND b=':B' -- :C\nAND \":D\"=x::int /* :E */ OR c=:A"),
              "a=? AND b=':B' -- :C\nAND \":D\"=x::int /* :E */ OR c=?");

    const QString sql = "x {IF MSSQL}+{fi}{IF ORA}||{fi} '{IF ORA}'";
    // The block for the named system keeps its content and the others vanish whole. "PG" matches
    // neither, so just the two blanks around them remain.
    EXPECT_EQ(resolveConditionals(sql, "MSSQL"), "x + '{IF ORA}'");
    EXPECT_EQ(resolveConditionals(sql, "ORA"), "x || '{IF ORA}'");
    EXPECT_EQ(resolveConditionals(sql, "PG"), "x  '{IF ORA}'");
}

using Sqlite = WithServer;

TEST_F(Sqlite, StoresValuesInTheirOwnTypesDurably)
{
    db.sql("CREATE TABLE T (A, B, C, D TIMESTAMP, E)");
    // The name "a" serves both :A markers, whatever its case. Its quote and dashes would break the
    // statement if they were pasted in.
    connection->execute("INSERT INTO T VALUES (:A, :B, :C, :D, :A)",
                        {{"a", "007'; --ñ"}, {"B", 0.1}, {"C", Null}, {"D", at(2026, 7, 5, 1, 2, 3, 4)}});
    // The tilde stands for null. typeof shows that 0.1 was stored as a number and not as text.
    EXPECT_EQ(db.value("SELECT *, typeof(B) FROM T"),
              "007'; --ñ|0.1|~|2026-07-05 01:02:03.004|007'; --ñ|real");
    EXPECT_EQ(connection->select("SELECT D FROM T").rows[0][0], at(2026, 7, 5, 1, 2, 3, 4));

    EXPECT_EQ(connection->select("PRAGMA journal_mode").rows[0][0], "wal");
    // In SQLite 2 means FULL, which in WAL mode syncs the log at each commit.
    EXPECT_EQ(connection->select("PRAGMA synchronous").rows[0][0], 2);
    // The row count that follows shows that not even the first of the two statements ran.
    EXPECT_THROW(connection->execute("DELETE FROM T; DROP TABLE T"), EDatabaseError);
    EXPECT_EQ(db.value("SELECT count(*) FROM T"), "1");
}

TEST_F(Sqlite, PadsFixedTextAndMatchesKeysWithOrWithoutPadding)
{
    // One code is stored bare and one padded to six characters. Both keys must find both rows, and
    // both read back padded.
    db.sql("INSERT INTO BI_CARGO VALUES (1, 'AB', 'x'), (2, 'AB    ', 'y')");
    SClientDataSet jobs(
        nullptr, "jobs",
        {"DtsPTemporal",
         {"SELECT COD_CARG, COD_CARG FROM BI_CARGO WHERE COD_CARG = :C AND UPPER(COD_CARG) = UPPER(:C)"}});
    jobs.remoteServer = &remote;
    for (const char *key : {"AB", "AB  "}) {
        jobs.reopen({{"c", key}});
        EXPECT_EQ(jobs.recordCount(), 2);
        EXPECT_EQ(jobs["cod_carg"].asString(), "AB    ");
        // A second column of the same name gets a number added, so that both can be reached.
        EXPECT_EQ(jobs["COD_CARG_1"].asString(), "AB    ");
    }
}

TEST_F(Sqlite, TheFilesOwnSchemaKeepsTheBuiltInUpper)
{
    // SQLite's built-in upper leaves ñ alone. If the connection put its own version into the
    // schema, the index would hold other keys than the plain database computes, and the integrity
    // check would fail.
    db.sql("CREATE INDEX theirs ON BI_CARGO (upper(COD_CARG))");
    connection->execute("CREATE INDEX ours ON BI_CARGO (UPPER(NOM_CARG))");
    connection->execute("ALTER TABLE BI_CARGO ADD UPPER AS (UPPER(COD_CARG))");
    connection->execute("INSERT INTO BI_CARGO VALUES (1, 'peña  ', 'it''s UPPER(ñ) ')");
    EXPECT_EQ(db.value("PRAGMA integrity_check"), "ok");

    // In a query the connection's UPPER does turn ñ into Ñ and ignores the padding, so the row is
    // found. The computed column keeps the built-in result, and the literal text stays untouched.
    EXPECT_THAT(
        connection
            ->select("SELECT NOM_CARG || '.', UPPER FROM BI_CARGO WHERE upper (COD_CARG)=UPPER(:UPPER)",
                     {{"UPPER", "PEÑA"}})
            .rows,
        ElementsAre(ElementsAre("it's UPPER(ñ) .", "PEñA  ")));
}

TEST(DataSet, RefusesWhatDoesNotFitItsFields)
{
    TClientDataSet rows(nullptr, "rows");
    rows.addFields({fields::smallint("N").required(), fields::real("F")});
    rows.createDataSet();
    EXPECT_EQ(rows["N"].asInteger(), 0) << "a dataset without rows reads as null";
    EXPECT_THROW(rows["N"].set(1), EDatabaseError) << "not being edited";

    rows.append();
    // One more than a 16-bit integer can hold.
    EXPECT_THAT(errorOf<ERangeError>([&] { rows["N"].set(32768); }), Has("'N'"));
    EXPECT_THROW(rows["F"].set(HUGE_VAL), EConvertError);
    // The refused value was not stored, so the required field is still null and the new row cannot
    // be posted.
    EXPECT_THAT(errorOf([&] { rows.post(); }), Has("'N' debe tener un valor"));
    EXPECT_TRUE(rows.isEmpty());
}
