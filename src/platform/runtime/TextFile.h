#pragma once

#include <QFile>
#include <QStringList>

/// A file of lines, on which every failure raises EInOutError. It is written as UTF-8, and read as UTF-8
/// or else as Windows-1252.
class TextFile
{
public:
    enum class Mode { Read, Rewrite, Append };

    void open(const QString &path, Mode mode);
    /// Does nothing on a closed file.
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    bool isOpenOn(const QString &path) const;

    bool atEnd() const { return m_unread.isEmpty(); }
    QString readLine();

    /// The line has reached the operating system when this returns.
    void writeLine(const QString &line);

private:
    [[noreturn]] void fail(const QString &action) const;

    QFile m_file;
    QStringList m_unread;
};
