#pragma once

#include "runtime/Numbers.h"

/// In single precision, as the suite has always held it: exact from 0 to 10, only near below and above.
inline float powerOfTen(int exponent)
{
    return fitFloat<float>(std::pow(Extended{10}, exponent));
}
