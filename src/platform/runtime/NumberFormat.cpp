/*
 * Writes numbers by pattern and reads them from text. formatFloat parses the pattern into sections
 * for positive, negative and zero values, picks one and renders it: the value becomes a Decimal,
 * is rounded to the places that the section offers, and its digits are laid between the section's
 * texts. Rounding works on decimal digits and not on the binary value. floatToStr uses the same
 * Decimal without a pattern. Separators come from the shared formatSettings(), in writing and in
 * reading.
 */
#include "runtime/NumberFormat.h"

#include "runtime/FormatSettings.h"
#include "runtime/Text.h"

#include <QRegularExpression>

#include <array>
#include <charconv>
#include <vector>

namespace {

/// A magnitude in decimal: 0.digits × 10^point, with no trailing zeros. Zero has no digits.
class Decimal
{
public:
    Decimal(Extended value, int significantDigits)
    {
        // to_chars writes no terminator. The array starts zeroed and its last byte is kept out of
        // reach, so the text read from it below ends in a NUL.
        std::array<char, 48> buffer{};
        const auto write = [&](auto number) {
            std::to_chars(buffer.begin(), buffer.end() - 1, number, std::chars_format::scientific,
                          significantDigits - 1);
        };
        // The digits are the same either way, and a double's come several times faster.
        const Extended magnitude = std::fabs(requireFinite(value));
        if (magnitude <= std::numeric_limits<double>::max() && static_cast<double>(magnitude) == magnitude)
            write(static_cast<double>(magnitude));
        else
            write(magnitude);

        const std::string_view text = buffer.data(); // d.ddde+xx
        const std::size_t exponentAt = text.find('e');
        // 1234.5 is written as 1.2345 with more zeros and e+03. Without the point its digits are
        // 12345, and the exponent plus one makes the point 4: 0.12345 × 10^4.
        m_digits.assign(text, 0, exponentAt).erase(1, 1);
        m_point = std::stoi(std::string(text.substr(exponentAt + 1))) + 1;
        dropTrailingZeros();
    }

    bool isZero() const { return m_digits.empty(); }
    qsizetype point() const { return m_point; }
    void movePointTo(qsizetype point) { m_point = isZero() ? 0 : point; }

    /// Keeps so many digits, halves away from zero.
    void round(qsizetype kept)
    {
        if (kept >= std::ssize(m_digits))
            return;
        // With kept at 0 the first digit still decides: 0.6 to no decimals becomes 1. A negative
        // kept lies left of the first digit, so the result is zero.
        const bool up = kept >= 0 && m_digits[kept] >= '5';
        m_digits.resize(std::max<qsizetype>(kept, 0));
        if (up)
            increment();
        dropTrailingZeros();
    }

    /// Empty for a magnitude below one.
    QString whole() const { return digits().left(std::max<qsizetype>(m_point, 0)) + zeros(m_point - size()); }
    // The zeros fill the places between the point and the first digit: 0.05 has the digit 5 and
    // point -1, which gives 05.
    QString decimals() const { return zeros(-m_point) + digits().mid(std::max<qsizetype>(m_point, 0)); }

private:
    static QString zeros(qsizetype count) { return QString(std::max<qsizetype>(count, 0), u'0'); }
    QString digits() const { return QString::fromStdString(m_digits); }
    qsizetype size() const { return std::ssize(m_digits); }

    void increment()
    {
        // Nines at the end turn into zeros, which are not stored: 1299 becomes 13 with the point
        // unmoved. If there is nothing but nines, 999 becomes 1 and the point moves up by one.
        m_digits.erase(m_digits.find_last_not_of('9') + 1);
        if (m_digits.empty()) {
            m_digits.push_back('1');
            ++m_point;
        } else {
            ++m_digits.back();
        }
    }

    void dropTrailingZeros()
    {
        m_digits.erase(m_digits.find_last_not_of('0') + 1);
        if (isZero())
            m_point = 0;
    }

    std::string m_digits;
    qsizetype m_point = 0;
};

/// One section of a pattern: places for digits, and the texts that stand between them.
struct Section
{
    QString wholePlaces;
    QString decimalPlaces;
    std::vector<QString> textBefore{1}; ///< One for each place, and a last one for what follows them all.
    qsizetype textBeforePoint = -1;     ///< How much of the first decimal's text precedes the point.
    bool grouped = false;
    QString exponent; ///< As written: "E+00".

    bool hasPoint() const { return textBeforePoint >= 0; }
    bool hasPlaces() const { return textBefore.size() > 1; }
    bool isEmpty() const { return !hasPlaces() && textBefore.front().isEmpty(); }
};

// The length of an exponent at the start of the text, 4 for E+00, or 0 if there is none. A sign
// must follow the letter, so a plain E remains text.
qsizetype exponentLength(QStringView text)
{
    if (text.size() < 2 || text[0].toUpper() != u'E' || (text[1] != u'+' && text[1] != u'-'))
        return 0;
    qsizetype length = 2;
    while (length < text.size() && text[length] == u'0')
        ++length;
    return length;
}

std::vector<Section> parsePattern(QStringView pattern)
{
    std::vector<Section> sections(1);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        Section &section = sections.back();
        const QChar c = pattern[i];
        if (c == u';') {
            sections.emplace_back();
        } else if (c == u'0' || c == u'#') {
            (section.hasPoint() ? section.decimalPlaces : section.wholePlaces) += c;
            section.textBefore.emplace_back();
        } else if (c == u'.') {
            if (!section.hasPoint())
                section.textBeforePoint = section.textBefore.back().size();
        } else if (c == u',') {
            section.grouped = true;
        } else if (c == u'"' || c == u'\'') {
            const QStringView rest = pattern.sliced(i + 1);
            // Without a closing quote indexOf gives -1, and left then takes the whole rest of the
            // pattern.
            const QStringView quoted = rest.left(rest.indexOf(c));
            section.textBefore.back() += quoted;
            i += quoted.size() + 1;
        } else if (const qsizetype length = exponentLength(pattern.sliced(i));
                   length && section.hasPlaces()) {
            section.exponent = pattern.sliced(i, length).toString();
            i += length - 1;
        } else {
            section.textBefore.back() += c;
        }
    }
    return sections;
}

QString exponentText(const QString &pattern, qsizetype exponent)
{
    // A minus is written whatever the pattern says, a plus only for E+. So 3 gives E+03 by E+00,
    // and E03 by E-00.
    const QString sign = exponent < 0 ? "-" : pattern[1] == u'+' ? "+" : "";
    return pattern[0] + sign + QString::number(std::abs(exponent)).rightJustified(pattern.size() - 2, u'0');
}

QString wholeText(const Section &section, const QString &significant)
{
    const qsizetype places = section.wholePlaces.size();
    const qsizetype firstZero = section.wholePlaces.indexOf(u'0');
    // Digits are padded from the first 0 onwards: #,##0 asks for at least one digit, 000 for
    // three.
    const QString digits = significant.rightJustified(firstZero < 0 ? 0 : places - firstZero, u'0');

    // Counting from the left; the digits that have no place of their own go with the first.
    QString text = places > 0 ? section.textBefore.front() : QString();
    // With 000-0000 and 5551234, the hyphen is the text before the fourth place, so it is written
    // when left is 4: 555-1234.
    for (qsizetype left = std::max(places, digits.size()); left > 0; --left) {
        if (left < places)
            text += section.textBefore[places - left];
        if (left > digits.size())
            continue;
        text += digits[digits.size() - left];
        if (section.grouped && left > 1 && left % 3 == 1)
            text += formatSettings().thousandSeparator;
    }
    return text;
}

QString fill(const Section &section, const Decimal &number, const QString &exponent)
{
    if (!section.hasPlaces())
        return section.textBefore.front();

    // Decimals are padded as far as the last 0: 1.5 by 0.00# has the decimals 50.
    const QString decimals =
        number.decimals().leftJustified(section.decimalPlaces.lastIndexOf(u'0') + 1, u'0');
    const qsizetype firstDecimal = section.wholePlaces.size();
    QString text = wholeText(section, number.whole());
    for (qsizetype i = 0; i < section.decimalPlaces.size(); ++i) {
        QString before = section.textBefore[firstDecimal + i];
        // The point is left out when there are no decimals: 3 by 0.## is a bare 3. Where the
        // pattern has no whole places, the whole digits move to just before the point, behind the
        // text there: 12 by $.00 begins with $12.
        if (i == 0) {
            const QString point = decimals.isEmpty() ? QString() : formatSettings().decimalSeparator;
            before.insert(section.textBeforePoint,
                          firstDecimal == 0 ? std::exchange(text, {}) + point : point);
        }
        text += before + decimals.mid(i, 1);
    }
    return text + exponent + section.textBefore.back();
}

struct Rendering
{
    QString text;
    bool isZero;
};

Rendering render(const Section &section, Extended value)
{
    // An extended holds 18 decimal digits for sure. Rounding to them first lets 2.675 count as a half.
    Decimal number(value, std::numeric_limits<Extended>::digits10);
    QString exponent;
    if (!section.exponent.isEmpty()) {
        const qsizetype wholeDigits = section.wholePlaces.size();
        // Rounding comes before the exponent is taken, because a carry can raise it: 99999 by
        // 0.00E+00 rounds to the digit 1 with point 6, so the exponent is 5 and not 4.
        number.round(wholeDigits + section.decimalPlaces.size());
        exponent = exponentText(section.exponent, number.isZero() ? 0 : number.point() - wholeDigits);
        number.movePointTo(wholeDigits);
    } else if (section.hasPlaces()) {
        // point() counts the whole digits, so this keeps as many decimals as there are places:
        // 2.675 with two places keeps 3 digits and becomes 2.68.
        number.round(number.point() + section.decimalPlaces.size());
    }
    return {fill(section, number, exponent), number.isZero()};
}

} // namespace

QString formatFloat(const QString &pattern, Extended value)
{
    std::vector<Section> sections = parsePattern(pattern);
    sections.resize(3);
    const Section &positive = sections[0];
    const Section &negative = sections[1];
    const Section &zero = sections[2].isEmpty() ? positive : sections[2];

    const bool hasOwnSign = value < 0 && !negative.isEmpty();
    const Section &section = hasOwnSign ? negative : value == 0 ? zero : positive;
    if (section.isEmpty())
        return floatToStr(value);

    const auto [text, isZero] = render(section, value);
    // A value that rounds to zero is written as zero: -0.001 by 0.00 gets no minus. The second
    // call passes 0 itself, so it goes no deeper.
    if (isZero && value != 0)
        return formatFloat(pattern, 0);
    return value < 0 && !hasOwnSign ? "-" + text : text;
}

QString floatToStr(Extended value)
{
    constexpr int precision = 15;
    Decimal number(value, precision);
    QString exponent;
    // 1E15 has point 16 and gets an exponent; 0.00001 has point -4 and is still written out.
    if (number.point() > precision || number.point() < -4) {
        exponent = "E" + QString::number(number.point() - 1);
        number.movePointTo(1);
    }
    QString text = (value < 0 ? "-" : "") + number.whole().rightJustified(1, u'0');
    if (const QString decimals = number.decimals(); !decimals.isEmpty())
        text += formatSettings().decimalSeparator + decimals;
    return text + exponent;
}

std::optional<Extended> tryStrToFloat(const QString &text)
{
    // The plus is matched but not captured, since from_chars refuses one in front. Grouped digits
    // such as 1.234.567 do not fit the form.
    static const QRegularExpression form(R"(\A(?:\+|(-))?(\d*+)([.,]?)(\d*+)([eE][+-]?\d++)?\z)");
    const QRegularExpressionMatch match = form.match(trim(text));
    const QString separator = match.captured(3);
    if (!match.hasMatch() || (!separator.isEmpty() && separator != formatSettings().decimalSeparator))
        return std::nullopt;

    const std::string plain =
        (match.captured(1) + match.captured(2) + u'.' + match.captured(4) + match.captured(5)).toStdString();
    Extended value = 0;
    const auto outcome = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Text without a digit, such as a lone sign, passes the form and fails here, as does a number
    // too large for the type.
    return outcome.ec == std::errc() ? std::optional(value) : std::nullopt;
}

Extended strToFloat(const QString &text)
{
    if (const auto value = tryStrToFloat(text))
        return *value;
    throw EConvertError("'" + text + "' no es un número válido.");
}

std::optional<qint32> tryStrToInt(const QString &text)
{
    bool ok = false;
    // toInt also clears ok on overflow, so 2147483648 gives nothing.
    const qint32 value = text.toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

qint32 strToInt(const QString &text)
{
    if (const auto value = tryStrToInt(text))
        return *value;
    throw EConvertError("'" + text + "' no es un número entero válido.");
}
