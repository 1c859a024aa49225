#include "framework/scene_client/scene_client.h"

#include <ctime>

#include "framework/scene_client/dictionary_cache.h"
#include "framework/scene_client/module_random.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"

namespace {

// The dictionaries that the client keeps loaded, most recently used first; 0 marks an empty slot.
// One table for the module, whatever the number of clients.
std::array<NameAtom, SceneClientCore::kCacheSlots> DictionaryCacheSlots{};

}  // namespace

SceneClient GlobalSceneClient;

SceneClientCore::SceneClientCore() {
    spriteCursorActive_ = false;
    ResetCache();
    SeedModuleRandom(static_cast<std::uint32_t>(std::time(nullptr)));
}

SceneClientCore::~SceneClientCore() {
    // Each unload drops its name from the table, so walk a copy, slot 0 first.
    const std::array<NameAtom, kCacheSlots> cached = DictionaryCacheSlots;
    for (NameAtom dictionary : cached) {
        if (dictionary != 0) UnloadDictionary(dictionary);
    }
}

void SceneClientCore::ResetCache() {
    ownPort_ = 0;
    DictionaryCacheSlots.fill(0);
}

const std::array<NameAtom, SceneClientCore::kCacheSlots>& SceneClientCore::DictionaryCache() {
    return DictionaryCacheSlots;
}

void SceneClientCore::LoadDictionary(NameAtom dictionary, bool useCache) {
    if (useCache) {
        NameAtom evicted = 0;
        if (!TakeIntoCache(DictionaryCacheSlots, dictionary, &evicted)) return;
        if (evicted != 0) {
            // The unload would drop it from the slots; it has left them already.
            HostRequest(hostmsg::kUnload).Name(hostkey::NAME, evicted).Post(hostkey::AppPort, 0);
        }
    }
    HostRequest(hostmsg::kLoad).Name(hostkey::NAME, dictionary).Send(hostkey::AppPort);
}

bool TakeIntoCache(DictionarySlots& slots, NameAtom dictionary, NameAtom* evicted) {
    *evicted = 0;
    const int size = static_cast<int>(slots.size());
    int found = -1;
    for (int i = 0; i < size; ++i) {
        if (slots[i] == dictionary) {
            found = i;
            break;
        }
    }
    if (found >= 0) {
        for (int i = found; i > 0; --i) slots[i] = slots[i - 1];
        slots[0] = dictionary;
        return false;
    }
    *evicted = slots[size - 1];
    for (int i = size - 1; i > 0; --i) slots[i] = slots[i - 1];
    slots[0] = dictionary;
    return true;
}

void DropFromCache(DictionarySlots& slots, NameAtom dictionary) {
    const int size = static_cast<int>(slots.size());
    for (int i = 0; i < size; ++i) {
        if (slots[i] != dictionary) continue;
        for (int j = i; j < size - 1; ++j) slots[j] = slots[j + 1];
        slots[size - 1] = 0;
        return;
    }
}

void SceneClientCore::UnloadDictionary(NameAtom dictionary) {
    HostRequest(hostmsg::kUnload).Name(hostkey::NAME, dictionary).Post(hostkey::AppPort, 0);
    // A dictionary the host no longer holds must not stay listed: a later cached load has to load it
    // again, and the unload at the module's end must not unload it twice.
    DropFromCache(DictionaryCacheSlots, dictionary);
}
