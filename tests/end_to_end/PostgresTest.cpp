// A real database server, reached through ODBC.

#include "LoadedModule.h"
#include "Processes.h"
#include "runtime/Text.h"

#include <QDir>

#include <unistd.h>

namespace {

const QString password = "s3;cr}et{=ñ"; // It would break a connection string.

/// A throwaway PostgreSQL on a socket of its own, with the project's tables, as the data source "vemlor".
class Postgres : public Test
{
protected:
    void SetUp() override
    {
        const QStringList versions = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        m_programs = versions.isEmpty() ? "" : "/usr/lib/postgresql/" + versions.last() + "/bin/";
        writeFile(m_folder.filePath("password"), password.toUtf8());
        if (geteuid() == 0)
            run("chown", {"-R", "postgres", m_folder.path()});
        administer("initdb", {"--no-sync", "-A", "scram-sha-256", "-U", "vemlor", "-E", "UTF8", "--pwfile",
                              m_folder.filePath("password")});
        administer("pg_ctl",
                   {"start", "-l", m_folder.filePath("log"), "-o", "-F -h '' -p 5432 -k " + m_folder.path()});

        writeFile(m_folder.filePath("odbc.ini"),
                  "[vemlor]\nDriver=PostgreSQL Unicode\nDatabase=postgres\nPort=5432\nServername="
                      + m_folder.path().toUtf8() + "\n");
        qputenv("ODBCINI", m_folder.filePath("odbc.ini").toUtf8());
        qputenv("VEMLOR_PASSWORD", password.toUtf8());
        qputenv("PGPASSWORD", password.toUtf8());
        const Finished schema = run(m_programs + "psql", {"-X", "-h", m_folder.path(), "-p", "5432", "-U",
                                                          "vemlor", "-d", "postgres", "-v", "ON_ERROR_STOP=1",
                                                          "-f", SOURCE_DIR "/db/postgresql.sql"});
        ASSERT_EQ(schema.status, 0) << schema.errors.toStdString();
    }

    void TearDown() override { administer("pg_ctl", {"stop", "-m", "immediate"}); }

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
        EXPECT_EQ(finished.status, 0) << finished.errors.toStdString();
    }

    QTemporaryDir m_folder;
    QString m_programs;
};

/// A table in the order of the requests, without what differs by nature: padding, and the time of writing.
std::vector<Row> comparable(Connection &database, const QString &table)
{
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
    for (const auto &[company, status] : {std::pair{"1", 0}, {"2", 1}}) {
        const QStringList more{"--company", company, "--report", sqlite.beside("report.pdf")};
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
    const QString logo = "SELECT BMP_REPO FROM GN_EMPRE WHERE COD_EMPR = 1";
    EXPECT_EQ(left->select(logo).rows, right->select(logo).rows);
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
    common.InicLog("prog", 1, 77, common.DBGnLibre, "peña", at(2026, 7, 5, 1, 2, 3, 4), {}, 1);
    common.GrabarLog(1, "uno ");
    common.GrabarLogQ2(longText);
    common.InicLogCache("prog", 1, 77, common.DBGnLibre, "peña", {}, {}, 2);
    common.GrabarLogQ2("");
    common.AplicarLogCache();
    EXPECT_THAT(database.select("SELECT RMT_ERRO, FEC_PROC, TXT_ERRO FROM GN_DLOGE ORDER BY 1").rows,
                ElementsAre(ElementsAre(1, at(2026, 7, 5, 1, 2, 3, 4), "<b>1:</b>  uno \r\n" + longText),
                            ElementsAre(2, TDateTime(), "")));

    EXPECT_THROW(common.GenerarRMT(VarArray{7, "NO_TABLA", "RMT_FLAG"}), EDatabaseError);
    EXPECT_EQ(common.GenerarRMT(VarArray{7, "GN_DLOGF", "RMT_FLAG"}), 101);
}

TEST_F(Postgres, RefusesAWrongPasswordWithoutShowingIt)
{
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
    const auto database = openConnection(settings);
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
    EXPECT_THAT(
        database
            ->select("SELECT count(*), (SELECT count(*) FROM NM_ACUMU) FROM NM_VICAP WHERE NOV_GENE = 'S'")
            .rows,
        ElementsAre(ElementsAre(3, 3)));
}
