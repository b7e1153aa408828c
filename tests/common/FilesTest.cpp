/*
 * Exercises the file side of TDtmGnLibre in a temporary folder named by VEMLOR_HOME: settings from
 * TEXTOS.INI, the in-use test, generated file names and the title file. ArchivoenUso underlies the
 * naming, since an existing file can be reused while it is free, but is passed over when another
 * process holds it or it is read-only. Settings are looked up again at each call, so a test can
 * rewrite the file between two calls on the same object.
 */
#include "Database.h"
#include "Processes.h"
#include "UGnLibre.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

struct Files : Test
{
    // The body runs after the members are built, so common already exists when the variable is
    // set.
    Files() { qputenv("VEMLOR_HOME", folder.path().toUtf8()); }

    QString make(const QString &name)
    {
        writeFile(folder.filePath(name), {});
        return folder.filePath(name);
    }

    QTemporaryDir folder;
    QObject owner;
    TDtmGnLibre common{owner};
};

TEST_F(Files, SettingsAreReadAfreshAndAsTheyStand)
{
    EXPECT_EQ(common.VersionMSSQL(), 65);
    EXPECT_EQ(errorOf([&] { common.FechaServidor({}); }),
              "No se ha configurado un formato para fecha de servidor");

    QDir(folder.path()).mkdir("version");
    const QString file = folder.filePath("version/TEXTOS.INI");
    // The literal is split after \xED because a hex escape swallows every hex digit that follows,
    // and the next letter is an a. Section names match whatever their case, the Formato under
    // [Otra] is passed over, and quoted parts of the format are copied as they are.
    writeFile(file, "[Otra]\r\nFormato=yy\r\n[formatofechaservidor]\r\nFormato = \"D\xED"
                    "a\" dd, 'Mes' mm\r\n[VERSION]\r\nMSSQL=2019");
    EXPECT_EQ(common.FechaServidor(at(2021, 3, 7)), "Día 07, Mes 03");
    EXPECT_EQ(common.VersionMSSQL(), 2019);

    writeFile(file, "[VERSION]\nMSSQL=nueva\n");
    // Text that is no number gives the default 65, but a number too large for 32 bits is an error.
    EXPECT_EQ(common.VersionMSSQL(), 65);
    writeFile(file, "[VERSION]\nMSSQL=99999999999\n");
    EXPECT_THROW(common.VersionMSSQL(), ERangeError);
}

TEST_F(Files, AreInUseWhileAnotherProcessHasThemOpenOrWhenReadOnly)
{
    EXPECT_FALSE(common.ArchivoenUso(folder.filePath("missing")));
    const QString file = make("a_001.txt");
    EXPECT_FALSE(common.ArchivoenUso(file));
    EXPECT_EQ(common.GenerarSecuenciaArchivo(folder.filePath("a.txt"), true), file);

    QProcess holder;
    // The shell opens the file before it prints, so the first output proves that the file is held.
    // Its read then waits until closeWriteChannel ends the input, and waitFor makes sure that the
    // process is gone before the file is asked about again.
    holder.start("sh", {"-c", "exec 3<\"$0\"; echo open; read _", file});
    ASSERT_TRUE(holder.waitForReadyRead());
    EXPECT_TRUE(common.ArchivoenUso(file));
    EXPECT_EQ(common.GenerarSecuenciaArchivo(folder.filePath("a.txt"), true), folder.filePath("a_002.txt"));
    holder.closeWriteChannel();
    waitFor(holder);
    EXPECT_FALSE(common.ArchivoenUso(file));

    QFile::setPermissions(file, QFile::ReadOwner);
    EXPECT_TRUE(common.ArchivoenUso(file));

    // Like another user's file it takes no lease, so nobody can tell. And opening it could block.
    const QString pipe = folder.filePath("pipe");
    mkfifo(QFile::encodeName(pipe), 0600);
    EXPECT_TRUE(common.ArchivoenUso(pipe));
}

// Closing any descriptor of a file drops the POSIX locks that the process has on it, and SQLite
// relies on these on Unix. The question must therefore leave our own transaction intact, which a
// second process confirms by being refused.
TEST_F(Files, AskingAboutOurOwnDatabaseLeavesItLocked)
{
    TestDatabase db;
    db.sql("BEGIN IMMEDIATE");
    EXPECT_TRUE(common.ArchivoenUso(db.file()));
    EXPECT_THAT(run("sqlite3", {db.file(), "INSERT INTO GN_PROGR VALUES ('X')"}).errors, Has("locked"));
}

TEST_F(Files, GetTheFirstFreeNumber)
{
    make("a.txt_001.txt");
    make("a.txt_002.txt");
    // A folder of that name does not take the number, so 003 is still free. C:\Vemlor stands for
    // the home folder, and the answer keeps the form of the path that was asked for. Only the last
    // extension is set apart: a.txt.txt becomes a.txt, the number and .txt.
    QDir(folder.path()).mkdir("a.txt_003.txt");
    EXPECT_EQ(common.GenerarSecuenciaArchivo(R"(C:\Vemlor\a.txt.txt)", false), R"(C:\Vemlor\a.txt_003.txt)");
    // The dot belongs to the folder v1.0, so the name has no extension and the number goes at the
    // end.
    EXPECT_EQ(common.GenerarSecuenciaArchivo(folder.filePath("v1.0/log"), false),
              folder.filePath("v1.0/log_001"));
}

TEST_F(Files, GetTheOneRandomNameLeftOrAnError)
{
    // Takes e000 to e099 with read-only files, which count as in use. Once e042 is writable it is
    // the one name left, and the search must find it however the random choice falls.
    for (int number = 0; number < 100; ++number)
        QFile::setPermissions(make(QString::asprintf("e%03d.err", number)), QFile::ReadOwner);
    QString name;
    EXPECT_THROW(common.GenerarSecuenciaArchivo(folder.filePath("e"), "err", name), EInOutError);

    QFile::setPermissions(folder.filePath("e042.err"), QFile::ReadOwner | QFile::WriteOwner);
    common.GenerarSecuenciaArchivo(folder.filePath("e"), "err", name);
    EXPECT_EQ(name, folder.filePath("e042.err"));
}

TEST_F(Files, TitlesGoToTheFileThatTheCallerOpened)
{
    EXPECT_THROW(common.GrabarTitulo("Título"), EInOutError);
    common.gTxArcErro.open(folder.filePath("t.err"), TextFile::Mode::Rewrite);
    common.GrabarTitulo("[ODBC]Título");
    // Read while the file is still open, so the title must already have been flushed. Unlike a
    // logged message it keeps its [ODBC] tag.
    EXPECT_EQ(readFile(folder.filePath("t.err")), "[ODBC]Título \n");
    EXPECT_FALSE(common.gBoIndErro);

    // /dev/full accepts being opened but refuses every write for lack of space, so the error has
    // to come out of GrabarTitulo itself.
    common.gTxArcErro.open("/dev/full", TextFile::Mode::Append);
    EXPECT_THROW(common.GrabarTitulo("Título"), EInOutError);
}
