/*
 * Answers clock and date requests that arrive through two port routers. Both handlers can take the
 * date from the host clock through HostDate, and FormatDate turns it into text with ShortDateText.
 * They return true even when nothing could be written, so no later handler is tried.
 */
#include "vellum/services/regional_service.h"

#include <algorithm>
#include <cstring>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/rk_port_keys.h"
#include "wire/typed_entries.h"
#include "wire/wire_address.h"
#include "vellum/ferrule/ferrule_host.h"

namespace vellum {

namespace {

constexpr std::uint32_t kDayMs = 86'400'000;

}  // namespace

std::int32_t HostDate(std::uint32_t now, std::uint32_t start) {
    // A clock before start counts as day 0 instead of wrapping to a huge unsigned difference;
    // 172,800,000 ms after start gives 2 days, so 20240904.
    const std::uint32_t days = now >= start ? (now - start) / kDayMs : 0;
    const std::chrono::year_month_day date{std::chrono::sys_days{kStartDate} + std::chrono::days{days}};
    return static_cast<int>(date.year()) * 10000 +
           static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(date.day()));
}

std::string ShortDateText(std::int32_t date) {
    if (date <= 0) return "";
    // 20240902 splits into 2024, 9 and 2 and becomes 9/2/2024, while 20240230 splits the same way
    // but fails ok().
    const std::chrono::year_month_day day{std::chrono::year{date / 10000},
                                          std::chrono::month{static_cast<unsigned>(date / 100 % 100)},
                                          std::chrono::day{static_cast<unsigned>(date % 100)}};
    if (!day.ok()) return "";
    return std::to_string(static_cast<unsigned>(day.month())) + "/" +
           std::to_string(static_cast<unsigned>(day.day())) + "/" +
           std::to_string(static_cast<int>(day.year()));
}

// The routers keep these lambdas, which hold this, so the service must live as long as they serve
// requests.
RegionalService::RegionalService(PortRouter& regional_port, PortRouter& rk_port) {
    regional_port.On(hostmsg::kGet, [this](EDict& record) { return Get(record); });
    rk_port.On(hostmsg::kQuery, [this](EDict& record) { return FormatDate(record); });
}

bool RegionalService::FormatDate(EDict& record) {
    const std::int32_t size =
        EntryType(&record, rkkey::SIZE) == kEDictLong ? EDictGetLong(&record, rkkey::SIZE) : 0;
    char* buffer = EntryType(&record, hostkey::STRING) == kEDictHandle
                       ? WireToAddress<char>(EDictGetHandle(&record, hostkey::STRING))
                       : nullptr;
    if (buffer == nullptr || size < 1) {
        EDictSetBool(&record, hostkey::STATUS, false);
        return true;
    }
    const std::int32_t asked = EDictHas(&record, hostkey::DATE) ? EDictGetLong(&record, hostkey::DATE) : 0;
    const std::int32_t date = asked != 0 ? asked : HostDate(ferrule::Now(), ferrule::kClockStart);
    const std::string text = ShortDateText(date);
    // One byte is kept for the NUL: with a size of 5, 9/2/2024 is cut to 9/2/, and STATUS is still
    // true.
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    EDictSetBool(&record, hostkey::STATUS, !text.empty());
    return true;
}

bool RegionalService::Get(EDict& record) {
    // Both keys are looked up before either is written, since testing for TIME after setting it
    // would drop DATE from a request that named neither.
    const bool time = EDictHas(&record, hostkey::TIME);
    const bool date = EDictHas(&record, hostkey::DATE);
    const std::uint32_t now = ferrule::Now();
    if (time || !date) EDictSetLong(&record, hostkey::TIME, static_cast<std::int32_t>(now));
    if (date || !time) EDictSetLong(&record, hostkey::DATE, HostDate(now, ferrule::kClockStart));
    return true;
}

}  // namespace vellum
