// The player's calendar: which day it is where they are, for what counts days
// played. The local service reads the device's clock and time zone; a test or
// a tool fixes the day so that its run says the same thing every time.
#pragma once

#include <cstdint>
#include <optional>

namespace tintrove {

struct CalendarDay {
    int32_t Year = 1970;
    int32_t Month = 1; // 1 to 12
    int32_t Day = 1;   // 1 to 31

    // Days since 1970-01-01 (negative before it), so that consecutive days
    // differ by one across months and years.
    int64_t DayNumber() const;
    static CalendarDay FromDayNumber(int64_t dayNumber);

    friend bool operator==(const CalendarDay&, const CalendarDay&) = default;
};

class Calendar {
public:
    virtual ~Calendar() = default;

    // Today where the player is; nullopt when the device cannot say.
    virtual std::optional<CalendarDay> Today() const;
    // Today by the UTC calendar, the day that is the same for every player
    // (the daily level's); nullopt when the device cannot say.
    virtual std::optional<CalendarDay> TodayUtc() const;
    // From now on Today() and TodayUtc() are this day (nullopt: the device's
    // clock again).
    void SetToday(std::optional<CalendarDay> day) { FixedDay = day; }

private:
    std::optional<CalendarDay> FixedDay;
};

} // namespace tintrove
