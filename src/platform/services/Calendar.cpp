// The day from the device's clock, in its time zone and in UTC, and day numbers over the
// proleptic Gregorian calendar (after Howard Hinnant's civil-date algorithms).
#include "platform/services/Calendar.h"

#include <ctime>

namespace tintrove {

// Counts years from March so that a leap day falls last in its year; January and February
// therefore belong to the year before. 1970-01-01 gives 0.
int64_t CalendarDay::DayNumber() const {
    const int64_t y = int64_t{Year} - (Month <= 2 ? 1 : 0);
    // Division truncates toward zero, so the -399 rounds negative years down: y = -1 gives era -1
    // and yearOfEra 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t m = Month;
    // Days before the month, counted from March: 0 for March, 31 for April, 61 for May.
    const int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + Day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CalendarDay CalendarDay::FromDayNumber(int64_t dayNumber) {
    const int64_t z = dayNumber + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing; the last term keeps day 146096, the era's final
    // leap day, in year 399 instead of 400.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts DayNumber's month formula: 0 is March, 11 is February.
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int32_t>(year), static_cast<int32_t>(month), static_cast<int32_t>(day)};
}

std::optional<CalendarDay> Calendar::Today() const {
    // A fixed day is returned before the clock is read.
    if (FixedDay) {
        return FixedDay;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) {
        return std::nullopt;
    }
    // tm_year counts from 1900 and tm_mon from 0.
    return CalendarDay{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<CalendarDay> Calendar::TodayUtc() const {
    if (FixedDay) {
        return FixedDay;
    }
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // Differs from Today() only in converting without the time zone.
    if (now == static_cast<std::time_t>(-1) || gmtime_r(&now, &utc) == nullptr) {
        return std::nullopt;
    }
    return CalendarDay{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

} // namespace tintrove
