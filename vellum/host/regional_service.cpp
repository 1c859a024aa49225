/*
 * Fills a get request's record with the host clock and the calendar date derived from it, both
 * from one reading of the clock so that they agree.
 */
#include "vellum/host/regional_service.h"

#include "vellum/ferrule/ferrule_host.h"
#include "host/host_keywords.h"
#include "host/host_messages.h"

namespace vellum {

namespace {

constexpr std::uint32_t kDayMs = 86'400'000;

}  // namespace

// Packs the date into decimal digits: month 3 and day 5 add 305 to year * 10000. Only whole days
// count, so 86,399,999 ms after start is still day 0, as is a now before start.
std::int32_t HostDate(std::uint32_t now, std::uint32_t start) {
    const std::uint32_t days = now >= start ? (now - start) / kDayMs : 0;
    const std::chrono::year_month_day date{std::chrono::sys_days{kStartDate} + std::chrono::days{days}};
    return static_cast<int>(date.year()) * 10000 + static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(date.day()));
}

RegionalService::RegionalService(PortRouter& regional_port) {
    regional_port.On(hostmsg::kGet, [this](EDict& record) { return Get(record); });
}

bool RegionalService::Get(EDict& record) {
    const bool time = EDictHas(&record, hostkey::TIME);
    const bool date = EDictHas(&record, hostkey::DATE);
    const std::uint32_t now = ferrule::Now();
    // A record with neither entry gets both; one with TIME alone gets no DATE, and the reverse.
    if (time || !date) EDictSetLong(&record, hostkey::TIME, static_cast<std::int32_t>(now));
    if (date || !time) EDictSetLong(&record, hostkey::DATE, HostDate(now, ferrule::kClockStart));
    return true;
}

}  // namespace vellum
