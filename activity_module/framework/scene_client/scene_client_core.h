#pragma once
// SceneClientCore: what every family of the scene client's operations shares: the scene port that the
// InScene forms address, the module's own port, the cursor state, the scene handler, the name pool and
// the cache of the four data dictionaries used last. The operation families (scene_client_*.h) build
// on it; SceneClient (scene_client.h) puts them together.
//
// Send or post, by the delay argument (each operation says which rule it follows):
//   "-1 sends": delay -1 sends, any other delay posts with that delay;
//   "0 sends":  delay 0 sends, any other delay posts with that delay;
//   "posts":    always posted (with the delay where the operation takes one, else 0);
//   "sends":    always sent; a delay the operation takes is ignored.
// Unset arguments leave their entry out: 0 for names, INAME, load-at Z and PlayFxAt coordinates;
// -999 for the coordinates of moves. No operation allocates.
#include <array>
#include <cstdint>

#include "framework/scene_client/name_pool.h"
#include "wire/edict.h"
#include "vellum/ferrule/ferrule.h"

class SceneClientCore {
  public:
    // The unset value of the coordinates of moves: the entry is left out, the coordinate unchanged.
    static constexpr std::int32_t kKeep = -999;
    static constexpr std::int32_t kSendNow = -1;
    static constexpr int kCacheSlots = 4;

    // Builds the name pool, clears the cursor state and the cache, and seeds the module's random
    // generator with the current time in seconds.
    SceneClientCore();
    // Unloads the dictionaries still cached, slot 0 first (30059 posted to AppPort for each).
    ~SceneClientCore();
    SceneClientCore(const SceneClientCore&) = delete;
    SceneClientCore& operator=(const SceneClientCore&) = delete;

    NamePool& GetNamePool() { return pool_; }

    // ---- Core -------------------------------------------------------------------------------------
    // Own port 0 and every cache slot empty; no message.
    void ResetCache();
    void SetScenePort(NameAtom port) { scenePort_ = port; }
    NameAtom GetScenePort() const { return scenePort_; }
    void SetOwnPort(NameAtom port) { ownPort_ = port; }
    NameAtom GetOwnPort() const { return ownPort_; }
    // Asks the host to load a data dictionary (30013 {NAME} sent to AppPort); through the cache when
    // useCache is true, which sends nothing for a dictionary it already holds.
    void LoadDictionary(NameAtom dictionary, bool useCache);
    // Posts 30059 {NAME} to AppPort (delay 0) and drops the dictionary from the cache.
    void UnloadDictionary(NameAtom dictionary);
    // The cache, most recently used first; 0 marks an empty slot.
    static const std::array<NameAtom, kCacheSlots>& DictionaryCache();

  protected:
    NamePool pool_;
    NameAtom scenePort_ = 0;
    NameAtom ownPort_ = 0;
    NameAtom cursorName_ = 0;
    bool spriteCursorActive_ = false;
    bool systemCursorSet_ = false;
    VlPortHandler sceneHandler_ = nullptr;
};
