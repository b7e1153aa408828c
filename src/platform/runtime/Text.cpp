/*
 * Trims text, changes the case of ASCII letters and turns bytes into lines of text. The trimming
 * functions share the loops of trimView, and decoding tries UTF-8 before it falls back to a
 * single-byte code page.
 */
#include "runtime/Text.h"

#include <QStringDecoder>
#include <QStringList>

namespace {

QString shiftLetters(QString text, char16_t fromA, char16_t toA)
{
    for (QChar &character : text) {
        // The difference is 0 to 25 for a letter of the range: from u'a', "c" gives 2 and becomes
        // "C".
        const int letter = character.unicode() - fromA;
        if (letter >= 0 && letter < 26)
            character = QChar(toA + letter);
    }
    return text;
}

QString fromWindows1252(QByteArrayView bytes)
{
    // The code page is Latin-1 but for the 32 codes from 0x80 on.
    constexpr QStringView upperRow = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
    // Entries are found by code less 0x80, so a missing one would shift all after it.
    static_assert(upperRow.size() == 32);

    QString text = QString::fromLatin1(bytes);
    for (QChar &character : text) {
        if (character.unicode() >= 0x80 && character.unicode() < 0xA0)
            character = upperRow[character.unicode() - 0x80];
    }
    return text;
}

} // namespace

QStringView trimView(QStringView text)
{
    while (!text.isEmpty() && text.front() <= u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() <= u' ')
        text.chop(1);
    return text;
}

QString trim(const QString &text)
{
    return trimView(text).toString();
}

bool isBlank(QStringView text)
{
    return trimView(text).isEmpty();
}

QString withoutTrailingBlanks(QString text)
{
    qsizetype size = text.size();
    while (size > 0 && text.at(size - 1) == u' ')
        --size;
    text.truncate(size);
    return text;
}

QString asciiUpper(QString text)
{
    return shiftLetters(std::move(text), u'a', u'A');
}

QString asciiLower(QString text)
{
    return shiftLetters(std::move(text), u'A', u'a');
}

QString decodeText(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end an error, so that the fallback sees it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? fromWindows1252(bytes) : text;
}

QStringList splitLines(QString text)
{
    // CR LF goes first, or its CR would count as a second break.
    return text.replace("\r\n", "\n").replace(u'\r', u'\n').split(u'\n');
}
