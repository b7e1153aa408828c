#pragma once

#include "runtime/Numbers.h"

#include <optional>

// Every text here uses the user's separators. NaN and the infinities raise EConvertError.

/// Writes a number by pattern: "0" is a digit, "#" a digit unless it is a needless zero, "." the decimal
/// separator, "," asks for thousands separators, and "E+00" or "E-00" for an exponent. Text in quotes, and
/// every other character, stands as it is. Up to three sections parted by ";" serve positive numbers,
/// negative numbers and zero. Halves round away from zero, and what rounds to zero has no sign.
QString formatFloat(const QString &pattern, Extended value);

/// General notation: up to 15 significant digits, and no decimals for a whole number.
QString floatToStr(Extended value);

/// Reads digits with an optional sign, decimal separator and exponent; no thousands separators.
std::optional<Extended> tryStrToFloat(const QString &text);
Extended strToFloat(const QString &text);

std::optional<qint32> tryStrToInt(const QString &text);
qint32 strToInt(const QString &text);
