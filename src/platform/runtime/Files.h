#pragma once

#include <QString>

// Every function here takes the suite's paths as well as this machine's.

/// The suite's folder "C:\Vemlor" is the folder that VEMLOR_HOME names, by default "Vemlor" in the user's
/// home. Below it, names match in any letter case, as they do on Windows. Other paths stay as they are.
QString localPath(const QString &path);

/// Where the file's own name begins: after the last path delimiter.
qsizetype fileNameStart(const QString &path);

/// A folder is not a file.
bool fileExists(const QString &path);

/// Creates the folders that are missing on the way to a file. Opening the file will tell if that failed.
void createFoldersFor(const QString &path);

/// Whether an existing file is writable and nobody has it open. Never waits. False also where the system will
/// not tell, as for another user's file, or on a file system without leases.
bool canOpenExclusively(const QString &path);

/// A value from a file of [sections] and key=value lines, read afresh; empty where the file, the section
/// or the key is missing. QSettings will not do: it takes commas and quotes in a value for its own syntax.
QString readSetting(const QString &path, const QString &section, const QString &key);
