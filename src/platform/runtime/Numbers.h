#pragma once

#include "runtime/Exception.h"

#include <cmath>
#include <concepts>
#include <limits>
#include <utility>

/// The 80-bit floating point in which the suite forms its amounts.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits >= 64,
              "long double needs at least 64 bits of significand: with fewer, amounts round differently");

// C++ lets a number overflow in silence, or leaves the outcome undefined. These conversions raise.

template <std::floating_point Float>
Float requireFinite(Float value)
{
    if (!std::isfinite(value))
        throw EConvertError("El valor no es un número finito.");
    return value;
}

/// Rounds to a floating-point type, raising where the value is too large for it.
template <std::floating_point To>
To fitFloat(Extended value)
{
    if (!(std::fabs(value) <= std::numeric_limits<To>::max()))
        throw EOverflow("Desbordamiento de punto flotante.");
    return static_cast<To>(value);
}

inline Extended divide(Extended dividend, Extended divisor)
{
    if (divisor == 0)
        throw EZeroDivide("División de punto flotante por cero.");
    return fitFloat<Extended>(dividend / divisor);
}

template <std::integral To, std::integral From>
To narrow(From value)
{
    if (!std::in_range<To>(value)) {
        throw ERangeError(QString("El valor %1 está fuera del rango permitido, de %2 a %3.")
                              .arg(value)
                              .arg(std::numeric_limits<To>::min())
                              .arg(std::numeric_limits<To>::max()));
    }
    return static_cast<To>(value);
}

/// The whole part, toward zero.
inline qint64 truncToInteger(Extended value)
{
    const Extended whole = std::trunc(requireFinite(value));
    if (whole < -0x1p63L || whole >= 0x1p63L)
        throw ERangeError("El valor es demasiado grande para un número entero.");
    return static_cast<qint64>(whole);
}

/// The nearest whole number, halves to even.
inline qint64 roundToInteger(Extended value)
{
    return truncToInteger(std::rint(value));
}

/// What is left after the whole part; it has the sign of the value.
template <std::floating_point Float>
Float fractionOf(Float value)
{
    return value - std::trunc(value);
}
