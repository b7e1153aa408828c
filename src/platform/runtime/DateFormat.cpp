/*
 * Turns moments into text by patterns, and typed text into dates and times. Formatting cuts the
 * pattern into tokens and replaces them through field(), which comes back to formatDateTime for
 * composite letters such as t and c. Reading follows fixed forms instead of patterns: tryStrToDate
 * and readTime answer a bad text with no value, and strToDate and strToDateTime raise an exception
 * for it. The date separator and the order of day and month come from the format settings.
 */
#include "runtime/DateFormat.h"

#include "runtime/Text.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

/// A run of one pattern letter, or (with no letter) text that stands as it is.
struct Token
{
    char16_t letter = 0;
    // Stays zero for literal text and for the half-day mark, which keeps its spelling in `text`.
    qsizetype count = 0;
    QString text;
};

constexpr char16_t halfDayLetter = u'a';

Token nextToken(QStringView &rest)
{
    const auto take = [&rest](qsizetype count) {
        const QStringView taken = rest.left(count);
        rest = rest.sliced(taken.size());
        return taken.toString();
    };

    const QChar first = rest.front();
    if (first == u'"' || first == u'\'') {
        take(1);
        // A quote that is never closed takes the rest of the pattern: indexOf gives -1, and left()
        // then returns everything.
        Token quoted{.text = take(rest.indexOf(first))};
        take(1);
        return quoted;
    }
    // Tried before the single letters, or the m's in "am/pm" would be read as months.
    for (const QStringView halfDay : {u"am/pm", u"a/p"}) {
        if (rest.startsWith(halfDay, Qt::CaseInsensitive))
            return {.letter = halfDayLetter, .text = take(halfDay.size())};
    }
    const QChar letter = first.toLower();
    if (QStringView(u"cdhmnstyz/").contains(letter)) {
        // Case does not matter within a run: "Yyyy" counts as four.
        const auto *end =
            std::find_if(rest.begin(), rest.end(), [=](QChar c) { return c.toLower() != letter; });
        return {.letter = letter.unicode(), .count = take(end - rest.begin()).size()};
    }
    return {.text = take(1)};
}

std::vector<Token> tokenize(QStringView pattern)
{
    std::vector<Token> tokens;
    char16_t previousLetter = 0;
    while (!pattern.isEmpty()) {
        Token token = nextToken(pattern);
        // In "dd/mm hh:mm" the first mm is the month and the second, coming after h, the minutes.
        // Literals such as the colon leave previousLetter alone. Three or more m's stay a month
        // name.
        if (token.letter == u'm' && previousLetter == u'h' && token.count <= 2)
            token.letter = u'n';
        if (token.letter != 0)
            previousLetter = token.letter;
        tokens.push_back(std::move(token));
    }
    return tokens;
}

QString padded(int value, qsizetype digits)
{
    // Pads but does not cut: 7 in two digits is 07, while 123 stays 123.
    return QString::number(value).rightJustified(digits, u'0');
}

QString dateField(const Token &token, TDateTime moment)
{
    const auto [year, month, day] = decodeDate(moment);
    // One or two y's print 2024 as 24, and longer runs as 2024.
    if (token.letter == u'y')
        return token.count <= 2 ? padded(year % 100, 2) : padded(year, 4);
    if (token.count <= 2)
        return padded(token.letter == u'm' ? month : day, token.count);

    const QLocale &locale = formatSettings().locale;
    const auto length = token.count == 3 ? QLocale::ShortFormat : QLocale::LongFormat;
    if (token.letter == u'm')
        return locale.monthName(month, length);
    const QDate date(year, month, day);
    if (token.count <= 4)
        return locale.dayName(date.dayOfWeek(), length);
    // Five d's stand for the short date format, so that format must not itself contain five d's or
    // a c, or the calls would never end.
    return token.count == 5 ? dateToStr(moment) : locale.toString(date, QLocale::LongFormat);
}

QString field(const Token &token, TDateTime moment, int hoursOnTheDial)
{
    const TimeParts time = decodeTime(moment);
    const qsizetype digits = std::min<qsizetype>(token.count, 2);
    switch (token.letter) {
    case u'y':
    case u'm':
    case u'd':
        return dateField(token, moment);
    case u'h':
        // On the 12-hour dial 0 becomes 12, 12 stays and 13 becomes 1.
        return padded(hoursOnTheDial == 12 ? (time.hour + 11) % 12 + 1 : time.hour, digits);
    case u'n':
        return padded(time.minute, digits);
    case u's':
        return padded(time.second, digits);
    case u'z':
        return padded(time.millisecond, token.count == 1 ? 1 : 3);
    case u't':
        return formatDateTime(token.count == 1 ? "hh:nn" : "hh:nn:ss", moment);
    case u'c':
        return dateTimeToStr(moment);
    case u'/':
        return QString(token.count, formatSettings().dateSeparator);
    case halfDayLetter:
        // Hours 0 to 11 pick the first half and 12 to 23 the second, in the pattern's own spelling
        // and case.
        return token.text.split(u'/').at(time.hour / 12);
    default:
        return token.text;
    }
}

int nearestYearEndingIn(int twoDigits)
{
    // The result lies within the hundred years that begin 50 years ago. In 2025 these are 1975 to
    // 2074, so 75 gives 1975 and 74 gives 2074.
    const int earliest = decodeDate(now()).year - 50;
    const int year = earliest - earliest % 100 + twoDigits;
    return year < earliest ? year + 100 : year;
}

std::optional<TimeParts> readTime(const QString &text)
{
    static const QRegularExpression form(R"(\A(\d\d?):(\d\d?)(?::(\d\d?)(?:[.,](\d{1,3}))?)?\z)");
    const QRegularExpressionMatch match = form.match(text);
    // The fraction is filled up on the right, so ".5" is 500 milliseconds. Seconds and fractions
    // left out count as 0.
    const TimeParts time{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                         match.captured(4).leftJustified(3, u'0').toInt()};
    return match.hasMatch() && isValidTime(time) ? std::optional(time) : std::nullopt;
}

EConvertError notADate(const QString &text)
{
    return EConvertError("'" + text + "' no es una fecha válida.");
}

} // namespace

QString formatDateTime(const QString &pattern, TDateTime moment)
{
    if (pattern.isEmpty())
        return dateTimeToStr(moment);

    const std::vector<Token> tokens = tokenize(pattern);
    // Looked for in the whole pattern first, because the mark can follow the hour that it changes.
    const bool halfDays =
        std::any_of(tokens.begin(), tokens.end(), [](const Token &t) { return t.letter == halfDayLetter; });
    QString text;
    for (const Token &token : tokens)
        text += field(token, moment, halfDays ? 12 : 24);
    return text;
}

QString dateToStr(TDateTime moment)
{
    return formatDateTime(formatSettings().shortDateFormat(), moment);
}

QString dateTimeToStr(TDateTime moment)
{
    // A moment at exactly midnight prints as a bare date.
    const bool midnight = millisecondsBetween(dateOf(moment), moment) == 0;
    return formatDateTime(midnight ? "ddddd" : "ddddd tt", moment);
}

std::optional<TDate> tryStrToDate(const QString &text, const FormatSettings &settings)
{
    const QStringList parts = trim(text).split(settings.dateSeparator);
    const auto isNumber = [](const QString &part) {
        // The limit of four digits also keeps toInt from overflowing.
        return part.size() <= 4 && std::all_of(part.begin(), part.end(), isAsciiDigit);
    };
    // A year of one or three digits is a slip of the keyboard, not a date in antiquity.
    if (parts.size() != 3 || !std::all_of(parts.begin(), parts.end(), isNumber)
        || (parts[2].size() != 2 && parts[2].size() != 4))
        return std::nullopt;

    // Read as day, month, year: 3/4/25 is 3 April, or 4 March once monthFirst swaps them.
    DateParts date{parts[2].toInt(), parts[1].toInt(), parts[0].toInt()};
    if (settings.monthFirst)
        std::swap(date.month, date.day);
    if (parts[2].size() == 2)
        date.year = nearestYearEndingIn(date.year);
    return isValidDate(date) ? std::optional(encodeDate(date)) : std::nullopt;
}

TDate strToDate(const QString &text)
{
    if (const auto date = tryStrToDate(text))
        return *date;
    throw notADate(text);
}

TDateTime strToDateTime(const QString &text)
{
    const QStringList words = trim(text).split(u' ', Qt::SkipEmptyParts);
    // value() gives an empty string when there are no words, so blank text ends in the exception.
    // A single word is tried both as a date and as a time; of two, the date must come first.
    const auto date = tryStrToDate(words.value(0));
    const auto time = readTime(words.value(words.size() - 1));
    if (words.size() == 1 && date)
        return *date;
    if (words.size() == 1 && time)
        return encodeTime(*time);
    if (words.size() == 2 && date && time)
        return encodeDateTime(decodeDate(*date), *time);
    throw notADate(text);
}
