/*
 * Converts between calendar parts and the day count of a TDateTime, and supplies the current
 * moment. Encoding checks the parts, then turns them into a whole number of days and a fraction of
 * a day. Decoding goes through split, so that date and time round alike and agree on the day. The
 * clock is one variable shared by the process: now() calls it and ScopedClock swaps it.
 */
#include "runtime/DateTime.h"

#include <QDate>

#include <chrono>
#include <ctime>

namespace {

constexpr qint64 julianDayOfDayZero = 2'415'019;

struct DayAndTime
{
    qint64 day;
    int milliseconds;
};

// Before day zero the fraction still counts forward: -1.25 is six in the morning of day -1.
DayAndTime split(TDateTime moment)
{
    const qint64 day = narrow<qint32>(truncToInteger(moment.days()));
    const Extended fraction = std::fabs(fractionOf(moment.days()));
    const auto milliseconds = static_cast<int>(std::lround(fraction * millisecondsPerDay));
    // The fraction can round up to a full day: 23:59:59.9996 gives 86,400,000 milliseconds, which
    // become midnight of the next day.
    return {day + milliseconds / millisecondsPerDay, milliseconds % millisecondsPerDay};
}

TDateTime systemTime()
{
    using namespace std::chrono;
    const auto moment = system_clock::now();
    const std::time_t wholeSeconds = system_clock::to_time_t(moment);
    const auto millisecond = static_cast<int>(floor<milliseconds>(moment.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&wholeSeconds, &local);
    // tm_sec may be 60 in a leap second, which isValidTime refuses, so it is held at 59.
    return encodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
                          {local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), millisecond});
}

std::function<TDateTime()> currentClock = systemTime;

} // namespace

bool isValidDate(DateParts date)
{
    return date.year >= 1 && date.year <= 9999 && QDate::isValid(date.year, date.month, date.day);
}

bool isValidTime(TimeParts time)
{
    return QTime::isValid(time.hour, time.minute, time.second, time.millisecond);
}

TDateTime encodeDate(DateParts date)
{
    if (!isValidDate(date))
        throw EConvertError("Argumento no válido para codificar la fecha.");
    const qint64 day = QDate(date.year, date.month, date.day).toJulianDay() - julianDayOfDayZero;
    return TDateTime(static_cast<double>(day));
}

TDateTime encodeTime(TimeParts time)
{
    if (!isValidTime(time))
        throw EConvertError("Argumento no válido para codificar la hora.");
    const QTime ofDay(time.hour, time.minute, time.second, time.millisecond);
    return TDateTime(static_cast<double>(ofDay.msecsSinceStartOfDay()) / millisecondsPerDay);
}

TDateTime encodeDateTime(DateParts date, TimeParts time)
{
    const TDateTime day = encodeDate(date);
    // The time takes the sign of the day, as split expects: six in the morning of day -1 is -1 -
    // 0.25 = -1.25.
    return day + std::copysign(encodeTime(time).days(), day.days());
}

DateParts decodeDate(TDateTime moment)
{
    DateParts date;
    QDate::fromJulianDay(split(moment).day + julianDayOfDayZero).getDate(&date.year, &date.month, &date.day);
    if (!isValidDate(date))
        throw EConvertError("La fecha está fuera de los años 1 a 9999.");
    return date;
}

TimeParts decodeTime(TDateTime moment)
{
    const QTime time = QTime::fromMSecsSinceStartOfDay(split(moment).milliseconds);
    return {time.hour(), time.minute(), time.second(), time.msec()};
}

TDate dateOf(TDateTime moment)
{
    // Decoding rounds first, so a moment less than half a millisecond before midnight gives the
    // following day.
    return encodeDate(decodeDate(moment));
}

qint64 millisecondsBetween(TDateTime start, TDateTime end)
{
    return truncToInteger(std::round((Extended{end.days()} - start.days()) * millisecondsPerDay));
}

TDateTime now()
{
    return currentClock();
}

// Each guard puts back the clock it found, so nested guards must end in the reverse of the order
// in which they began.
ScopedClock::ScopedClock(std::function<TDateTime()> clock)
    : m_previous(std::exchange(currentClock, std::move(clock)))
{}

ScopedClock::~ScopedClock()
{
    currentClock = std::move(m_previous);
}
