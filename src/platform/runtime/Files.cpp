#include "runtime/Files.h"

#include "runtime/Text.h"

#include <QDir>
#include <QScopeGuard>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString suiteFolder()
{
    const QString configured = qEnvironmentVariable("VEMLOR_HOME");
    return configured.isEmpty() ? QDir::home().filePath("Vemlor") : configured;
}

/// The folder's entry as it is spelled on disk, or as given if there is none.
QString entryOf(const QDir &folder, const QString &name)
{
    if (folder.exists(name))
        return folder.filePath(name);
    for (const QString &entry : folder.entryList(QDir::AllEntries | QDir::Hidden, QDir::Name)) {
        if (sameText(entry, name))
            return folder.filePath(entry);
    }
    return folder.filePath(name);
}

bool isOpenInThisProcess(const struct stat &file)
{
    const QDir descriptors("/proc/self/fd");
    return std::ranges::any_of(
        descriptors.entryList(QDir::Files | QDir::System), [&](const QString &descriptor) {
            struct stat target = {};
            return stat(QFile::encodeName(descriptors.filePath(descriptor)), &target) == 0
                   && target.st_dev == file.st_dev && target.st_ino == file.st_ino;
        });
}

} // namespace

QString localPath(const QString &path)
{
    const QStringList names = QString(path).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    if (names.size() < 2 || !sameText(names[0], u"C:") || !sameText(names[1], u"Vemlor"))
        return path;

    QString local = suiteFolder();
    for (const QString &name : names.sliced(2))
        local = entryOf(QDir(local), name);
    return local;
}

qsizetype fileNameStart(const QString &path)
{
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
}

bool fileExists(const QString &path)
{
    const QFileInfo file(localPath(path));
    return file.exists() && !file.isDir();
}

void createFoldersFor(const QString &path)
{
    QDir().mkpath(QFileInfo(localPath(path)).path());
}

bool canOpenExclusively(const QString &path)
{
    // Root may open a read-only file for writing, so opening it would not tell.
    const QByteArray name = QFile::encodeName(localPath(path));
    struct stat file = {};
    if (stat(name, &file) != 0 || (file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;

    // Closing any descriptor of a file drops every lock that the process holds on it, SQLite's among them.
    if (isOpenInThisProcess(file))
        return false;
    const int descriptor = open(name, O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return false;
    const auto closing = qScopeGuard([descriptor] { close(descriptor); });

    // A write lease is refused while anyone else has the file open. Should someone open it in the instant
    // that we hold the lease, we are signalled: by SIGURG, which is ignored, and not by SIGIO, which kills.
    fcntl(descriptor, F_SETSIG, SIGURG);
    return fcntl(descriptor, F_SETLEASE, F_WRLCK) == 0;
}

QString readSetting(const QString &path, const QString &section, const QString &key)
{
    QFile file(localPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};

    bool inSection = false;
    for (const QString &untrimmed : splitLines(decodeText(file.readAll()))) {
        const QStringView line = trimView(untrimmed);
        const qsizetype equals = line.indexOf(u'=');
        if (line.startsWith(u'['))
            inSection = sameText(trimView(line.left(line.indexOf(u']')).sliced(1)), section);
        else if (inSection && equals > 0 && sameText(trimView(line.first(equals)), key))
            return trimView(line.sliced(equals + 1)).toString();
    }
    return {};
}
