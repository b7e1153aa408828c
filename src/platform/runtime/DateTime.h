#pragma once

#include "runtime/Numbers.h"

#include <compare>
#include <functional>

constexpr int millisecondsPerDay = 86'400'000;

/// A moment or a duration: the whole part counts days from 30 December 1899, the fraction is the time
/// of day. It is always a finite number.
class TDateTime
{
public:
    constexpr TDateTime() = default;
    explicit TDateTime(double days) : m_days(requireFinite(days)) {}

    double days() const { return m_days; }

    TDateTime operator+(double days) const { return TDateTime(m_days + days); }
    TDateTime operator-(TDateTime start) const { return TDateTime(m_days - start.m_days); }
    std::partial_ordering operator<=>(const TDateTime &) const = default;

private:
    double m_days = 0;
};

using TDate = TDateTime;

struct DateParts
{
    int year = 0;
    int month = 0;
    int day = 0;
};

struct TimeParts
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

/// Gregorian, years 1 to 9999.
bool isValidDate(DateParts date);
bool isValidTime(TimeParts time);

// Parts that form no date or no time of day raise EConvertError.
TDateTime encodeDate(DateParts date);
TDateTime encodeTime(TimeParts time);
TDateTime encodeDateTime(DateParts date, TimeParts time);

// Decoding rounds to the nearest millisecond, which may carry into the next day.
DateParts decodeDate(TDateTime moment);
TimeParts decodeTime(TDateTime moment);

/// Midnight of the same day.
TDate dateOf(TDateTime moment);

/// `end - start` to the nearest millisecond, which rids the difference of its binary noise.
qint64 millisecondsBetween(TDateTime start, TDateTime end);

/// The local date and time.
TDateTime now();

/// Replaces the clock behind `now()` for as long as it lives.
class ScopedClock
{
public:
    explicit ScopedClock(std::function<TDateTime()> clock);
    ~ScopedClock();
    Q_DISABLE_COPY_MOVE(ScopedClock)

private:
    std::function<TDateTime()> m_previous;
};
