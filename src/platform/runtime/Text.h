#pragma once

#include <QString>

/// Without the blanks and control characters at both ends. Qt's `trimmed` keeps control characters.
QStringView trimView(QStringView text);
QString trim(const QString &text);
bool isBlank(QStringView text);

QString withoutTrailingBlanks(QString text);

/// Only the letters a to z change case, so every position stays where it was.
QString asciiUpper(QString text);
QString asciiLower(QString text);

inline bool isAsciiDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

inline bool sameText(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

/// Reads UTF-8 (without its byte-order mark), or Windows-1252 where the bytes are not valid UTF-8.
QString decodeText(QByteArrayView bytes);

/// The pieces between line breaks, which may be CR LF, LF or CR.
QStringList splitLines(QString text);
