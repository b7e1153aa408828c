/*
 * Converts moments to and from the one text form in which they are stored. Writing fills digits
 * into a fixed template, while reading is lenient and runs a Scanner over the text from front to
 * back. The Scanner remembers a missing digit instead of stopping, so the reading functions check
 * for failure once, at the end.
 */
#include "data/SqliteTimestamp.h"

#include <array>

namespace {

constexpr std::string_view timestampForm = "0000-00-00 00:00:00.000";

struct Digits
{
    std::size_t at;
    std::size_t count;
};
constexpr std::array<Digits, 7> timestampParts{{{0, 4}, {5, 2}, {8, 2}, {11, 2}, {14, 2}, {17, 2}, {20, 3}}};

/// Takes the pieces of a text off its front.
class Scanner
{
public:
    explicit Scanner(std::string_view text) : m_rest(text) {}

    /// Everything was taken, and every number was there.
    bool succeeded() const { return m_rest.empty() && !m_failed; }
    bool atDigit() const { return !m_rest.empty() && m_rest.front() >= '0' && m_rest.front() <= '9'; }

    /// Takes one character, if it is one of these.
    bool take(std::string_view any)
    {
        const bool found = !m_rest.empty() && any.find(m_rest.front()) != std::string_view::npos;
        m_rest.remove_prefix(found ? 1 : 0);
        return found;
    }

    int number(int digits)
    {
        int value = 0;
        for (; digits > 0 && atDigit(); --digits, m_rest.remove_prefix(1))
            value = value * 10 + (m_rest.front() - '0');
        // Too few digits mark the whole scan as failed, so "2024-1-5" is refused for its one-digit
        // month.
        m_failed |= digits > 0;
        return value;
    }

    void skipBlanks()
    {
        while (take(" ")) {
        }
    }

private:
    std::string_view m_rest;
    bool m_failed = false;
};

DateParts scanDate(Scanner &text)
{
    DateParts date{.year = text.number(4)};
    for (int *part : {&date.month, &date.day}) {
        text.take("-");
        *part = text.number(2);
    }
    return date;
}

TimeParts scanTime(Scanner &text)
{
    TimeParts time{.hour = text.number(2)};
    for (int *part : {&time.minute, &time.second}) {
        // Minutes and seconds may be absent, as in "14" or "14:30", but a separator commits to two
        // digits after it.
        if (!text.take(":") && !text.atDigit())
            return time;
        *part = text.number(2);
    }
    if (text.take(".,")) {
        // The weights run 100, 10, 1 and then 0, so ".5" gives 500 and ".1239" gives 123.
        for (int worth = 100; text.atDigit(); worth /= 10)
            time.millisecond += text.number(1) * worth;
    }
    return time;
}

void skipZone(Scanner &text)
{
    text.skipBlanks();
    // An offset such as "+02:00" or "-0300" has the shape of a time, so scanTime takes it and its
    // value is dropped.
    if (text.take("+-"))
        scanTime(text);
    else
        text.take("Zz");
}

} // namespace

QByteArray sqliteTimestamp(TDateTime moment)
{
    const auto [year, month, day] = decodeDate(moment);
    const auto [hour, minute, second, millisecond] = decodeTime(moment);
    QByteArray text(timestampForm.data(), timestampForm.size());
    for (std::size_t part = 0; int value : {year, month, day, hour, minute, second, millisecond}) {
        const auto [at, count] = timestampParts[part++];
        // Digits are written from the right, and the template's zeros remain in front. Month 7
        // puts '7' at offset 6 and leaves the '0' at 5.
        for (char *digit = text.data() + at + count; value > 0; value /= 10)
            *--digit = static_cast<char>('0' + value % 10);
    }
    return text;
}

std::optional<TDateTime> readTimestamp(std::string_view text)
{
    Scanner scanner(text);
    scanner.skipBlanks();
    const DateParts date = scanDate(scanner);
    TimeParts time;
    // A blank opens a time only if a digit follows, so trailing blanks after a date are accepted.
    // After a T the time is required.
    if (scanner.take("Tt") || (scanner.take(" ") && scanner.atDigit())) {
        time = scanTime(scanner);
        skipZone(scanner);
    }
    scanner.skipBlanks();
    if (!scanner.succeeded() || !isValidDate(date) || !isValidTime(time))
        return std::nullopt;
    return encodeDateTime(date, time);
}
