// A stand-in for the common resources library that records how its loader calls its entry. Its entry
// refuses to attach while RESOURCE_PROBE_REFUSE is set in the environment.
#include <cstdlib>

#include "corvina.h"

namespace {

const std::uint8_t kProbeBytes[] = {'P', 'R', 'O', 'B', 'E', 0};
const corvina::Resource kProbeEntries[] = {
    {corvina::ResourceKind::kCursorGroup, "PROBECURSOR", kProbeBytes, sizeof kProbeBytes},
    {corvina::ResourceKind::kPlacement, "PROBECURSOR", kProbeBytes, sizeof kProbeBytes},
};
const corvina::ResourceDirectory kProbeDirectory = {kProbeEntries, 2};

}  // namespace

// What the loader did, read by the test through dlsym.
struct ProbeCalls {
    int count;
    std::uint32_t reasons[8];
    void* modules[8];
};
extern "C" [[gnu::visibility("default")]] ProbeCalls ProbeLog;
ProbeCalls ProbeLog = {};

void* CorvinaModule = nullptr;

bool CorvinaEntry(void* module, std::uint32_t reason) {
    if (ProbeLog.count < 8) {
        ProbeLog.reasons[ProbeLog.count] = reason;
        ProbeLog.modules[ProbeLog.count] = module;
        ++ProbeLog.count;
    }
    const bool attach = reason == static_cast<std::uint32_t>(corvina::EntryReason::kProcessAttach);
    return !(attach && std::getenv("RESOURCE_PROBE_REFUSE") != nullptr);
}

const corvina::ResourceDirectory* CorvinaResources() {
    return &kProbeDirectory;
}
