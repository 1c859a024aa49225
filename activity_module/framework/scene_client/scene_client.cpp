#include "framework/scene_client/scene_client.h"

#include <ctime>

#include "framework/scene_client/module_random.h"
#include "host/host_keywords.h"
#include "host/host_messages.h"
#include "host/host_request.h"

namespace {

// The dictionaries that the client keeps loaded, most recently used first; 0 marks an empty slot.
// One table for the module, whatever the number of clients.
std::array<NameAtom, SceneClient::kCacheSlots> DictionaryCacheSlots{};

}  // namespace

SceneClient GlobalSceneClient;

SceneClient::SceneClient() {
    spriteCursorActive_ = false;
    ResetCache();
    SeedModuleRandom(static_cast<std::uint32_t>(std::time(nullptr)));
}

SceneClient::~SceneClient() {
    // Each unload drops its name from the table, so walk a copy, slot 0 first.
    const std::array<NameAtom, kCacheSlots> cached = DictionaryCacheSlots;
    for (NameAtom dictionary : cached) {
        if (dictionary != 0) UnloadDictionary(dictionary);
    }
}

void SceneClient::ResetCache() {
    ownPort_ = 0;
    DictionaryCacheSlots.fill(0);
}

const std::array<NameAtom, SceneClient::kCacheSlots>& SceneClient::DictionaryCache() {
    return DictionaryCacheSlots;
}

void SceneClient::LoadDictionary(NameAtom dictionary, bool useCache) {
    if (useCache) {
        auto& slots = DictionaryCacheSlots;
        int found = -1;
        for (int i = 0; i < kCacheSlots; ++i) {
            if (slots[i] == dictionary) {
                found = i;
                break;
            }
        }
        if (found == 0) return;
        if (found > 0) {
            for (int i = found; i > 0; --i) slots[i] = slots[i - 1];
            slots[0] = dictionary;
            return;
        }
        if (slots[kCacheSlots - 1] != 0) UnloadDictionary(slots[kCacheSlots - 1]);
        for (int i = kCacheSlots - 1; i > 0; --i) slots[i] = slots[i - 1];
        slots[0] = dictionary;
    }
    HostRequest(hostmsg::kLoad).Name(hostkey::NAME, dictionary).Send(hostkey::AppPort);
}

void SceneClient::UnloadDictionary(NameAtom dictionary) {
    HostRequest(hostmsg::kUnload).Name(hostkey::NAME, dictionary).Post(hostkey::AppPort, 0);
    // A dictionary the host no longer holds must not stay listed: a later cached load has to load it
    // again, and the unload at the module's end must not unload it twice.
    auto& slots = DictionaryCacheSlots;
    for (int i = 0; i < kCacheSlots; ++i) {
        if (slots[i] != dictionary) continue;
        for (int j = i; j < kCacheSlots - 1; ++j) slots[j] = slots[j + 1];
        slots[kCacheSlots - 1] = 0;
        return;
    }
}
