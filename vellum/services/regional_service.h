#pragma once
// RegionalService: the clock and calendar requests of RegionalPort. 30011 {TIME, DATE} replies TIME, the
// host clock in milliseconds, and DATE, the host's date as YYYYMMDD; a request that names neither gets
// both. The date starts on kStartDate when the clock starts and moves on one day per 86400000 ms of the
// host clock, so that a session's dates are the same on every run.
//
// RKPORT 30049 {DATE, SHORTDATE, STRING, SIZE} writes the short text of DATE (YYYYMMDD; 0 or none: the
// host's date), "M/D/YYYY", into the buffer whose address the handle entry STRING gives: at most SIZE
// bytes with its NUL, never past them, and "" for a date that is no day of the calendar. A request
// without such a buffer, or with a SIZE below 1, has nothing written.
#include <chrono>
#include <cstdint>
#include <string>

#include "wire/edict.h"
#include "vellum/services/port_router.h"

namespace vellum {

inline constexpr std::chrono::year_month_day kStartDate{std::chrono::year{2024}, std::chrono::September,
                                                        std::chrono::day{2}};

// The date as YYYYMMDD at host time `now` (milliseconds since the clock started at `start`).
std::int32_t HostDate(std::uint32_t now, std::uint32_t start);

// The short text of a YYYYMMDD date, "M/D/YYYY"; "" when it is no day of the calendar.
std::string ShortDateText(std::int32_t date);

class RegionalService {
  public:
    RegionalService(PortRouter& regional_port, PortRouter& rk_port);
    RegionalService(const RegionalService&) = delete;
    RegionalService& operator=(const RegionalService&) = delete;

  private:
    bool Get(EDict& record);
    bool FormatDate(EDict& record);
};

}  // namespace vellum
