#pragma once

#include <QLocale>

/// How the clerk writes dates and numbers. The defaults serve every locale that is not a Spanish one.
struct FormatSettings
{
    static FormatSettings forLocale(const QLocale &userLocale);

    /// Gives the names of months and days.
    QLocale locale{QLocale::Spanish, QLocale::Colombia};
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u'.';
    QChar dateSeparator = u'/';
    bool monthFirst = false;

    /// Always with a four-digit year, as in "dd/MM/yyyy".
    QString shortDateFormat() const;
};

/// The settings in force: at first those of the user's locale.
FormatSettings &formatSettings();
