#include "runtime/Files.h"

#include "runtime/Text.h"

#include <QDir>
#include <QScopeGuard>

#include <cerrno>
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

/// Sees only the processes that this user may inspect.
bool isOpenInSomeProcess(const struct stat &file, int ownDescriptor)
{
    const QString own = QString("/proc/%1/fd/%2").arg(getpid()).arg(ownDescriptor);
    for (const QString &process : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
        const QDir descriptors("/proc/" + process + "/fd");
        for (const QString &descriptor : descriptors.entryList(QDir::Files | QDir::System)) {
            const QString link = descriptors.filePath(descriptor);
            struct stat target = {};
            if (link != own && stat(QFile::encodeName(link), &target) == 0 && target.st_dev == file.st_dev
                && target.st_ino == file.st_ino)
                return true;
        }
    }
    return false;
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
    const int descriptor =
        open(QFile::encodeName(localPath(path)), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return false;
    const auto closing = qScopeGuard([descriptor] { close(descriptor); });

    // Root may open a read-only file for writing, so the open alone does not tell.
    struct stat file = {};
    if (fstat(descriptor, &file) != 0 || (file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;

    // A write lease is refused while anyone else has the file open. Should someone open it in the instant
    // that we hold the lease, we are signalled: by SIGURG, which is ignored, and not by SIGIO, which kills.
    fcntl(descriptor, F_SETSIG, SIGURG);
    if (fcntl(descriptor, F_SETLEASE, F_WRLCK) == 0)
        return true;
    // Only a file's owner gets a lease, and not on every file system.
    return errno != EAGAIN && !isOpenInSomeProcess(file, descriptor);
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
