/*
 * Reads a file whole into a queue of lines, or writes lines straight to it. Opening for reading
 * fills the queue, which readLine empties from the front; in the writing modes it stays empty, so
 * atEnd is true there.
 */
#include "runtime/TextFile.h"

#include "runtime/Exception.h"
#include "runtime/Files.h"
#include "runtime/Text.h"

void TextFile::open(const QString &path, Mode mode)
{
    close();
    m_file.setFileName(localPath(path));
    const auto access = mode == Mode::Read     ? QIODevice::ReadOnly
                        : mode == Mode::Append ? QIODevice::Append
                                               : QIODevice::WriteOnly;
    if (!m_file.open(access | QIODevice::Unbuffered))
        fail("abrir");
    if (mode != Mode::Read)
        return;

    // Only the whole file tells which encoding it has.
    const QByteArray bytes = m_file.readAll();
    if (m_file.error() != QFile::NoError)
        fail("leer");
    m_unread = splitLines(decodeText(bytes));
    // A final line break leaves an empty last piece, which is no line: "a\n" gives one line and an
    // empty file none.
    if (m_unread.last().isEmpty())
        m_unread.removeLast();
}

void TextFile::close()
{
    if (!isOpen())
        return;
    m_unread.clear();
    // Drops the error of an earlier read or write, so that the check below concerns closing alone.
    m_file.unsetError();
    m_file.close();
    if (m_file.error() != QFile::NoError)
        fail("cerrar");
}

bool TextFile::isOpenOn(const QString &path) const
{
    return isOpen() && m_file.fileName() == localPath(path);
}

QString TextFile::readLine()
{
    if (atEnd())
        throw EInOutError("No hay más líneas para leer.");
    return m_unread.takeFirst();
}

void TextFile::writeLine(const QString &line)
{
    if (!m_file.isWritable())
        throw EInOutError("El archivo no está abierto para escritura.");
    const QByteArray bytes = line.toUtf8() + '\n';
    // A partial write counts as a failure too.
    if (m_file.write(bytes) != bytes.size())
        fail("escribir");
}

void TextFile::fail(const QString &action) const
{
    throw EInOutError(
        QString("No se pudo %1 el archivo %2: %3").arg(action, m_file.fileName(), m_file.errorString()));
}
