/*
 * Derives the clerk's date and number settings from a locale and keeps the one shared copy that
 * number formatting and parsing use.
 */
#include "runtime/FormatSettings.h"

#include <algorithm>

FormatSettings FormatSettings::forLocale(const QLocale &userLocale)
{
    if (userLocale.language() != QLocale::Spanish)
        return {};

    // Qt's short dates have two-digit years, so only their order and their separator are taken.
    const QString pattern = userLocale.dateFormat(QLocale::ShortFormat);
    // The first character that is no letter is the separator: d/M/yy gives the slash.
    const auto separator =
        std::find_if_not(pattern.begin(), pattern.end(), [](QChar c) { return c.isLetter(); });
    return {.locale = userLocale,
            .decimalSeparator = userLocale.decimalPoint().front(),
            .thousandSeparator = userLocale.groupSeparator().front(),
            .dateSeparator = separator == pattern.end() ? QChar(u'/') : *separator,
            .monthFirst = pattern.startsWith(u'M')};
}

QString FormatSettings::shortDateFormat() const
{
    return QString(monthFirst ? "MM/dd/yyyy" : "dd/MM/yyyy").replace(u'/', dateSeparator);
}

FormatSettings &formatSettings()
{
    // Built from the system's locale on the first call; callers get a reference, so later calls
    // see their changes.
    static FormatSettings settings = FormatSettings::forLocale(QLocale::system());
    return settings;
}
