// The library's code: its load-time entry and the look-up that hands the host the resource directory
// (the directory itself is generated at build time from the artwork).
#include "corvina.h"

namespace corvina {
extern const ResourceDirectory kDirectory;
}  // namespace corvina

void* CorvinaModule = nullptr;

bool CorvinaEntry(void* module, std::uint32_t reason) {
    if (reason == static_cast<std::uint32_t>(corvina::EntryReason::kProcessAttach)) CorvinaModule = module;
    return true;
}

const corvina::ResourceDirectory* CorvinaResources() {
    return &corvina::kDirectory;
}
