#pragma once
// The scene client's sprite loading (30013), removal (30004) and queries (30055)
// (scene_client_sprites.cpp).
#include <cstddef>
#include <cstdint>

#include "framework/scene_client/scene_client_core.h"
#include "wire/edict.h"

class SceneClientSprites : public virtual SceneClientCore {
  public:
    // ---- Sprite loading (30013), removal (30004) and queries (30055) -------------------------------
    void LoadSprite(NameAtom port, NameAtom sprite, NameAtom iname);  // posts (0)
    // Sent; true when the reply's AOK is not 0.
    bool LoadSpriteNow(NameAtom port, NameAtom sprite, NameAtom iname);
    void LoadSpriteInactive(NameAtom port, NameAtom sprite, NameAtom iname);     // posts (0)
    void LoadSpriteInactiveNow(NameAtom port, NameAtom sprite, NameAtom iname);  // sends
    void LoadSpriteAt(NameAtom port, NameAtom sprite, NameAtom iname, std::int32_t x, std::int32_t y,
                      std::int32_t z);  // posts (0)
    void LoadSpriteAtInScene(NameAtom sprite, NameAtom iname, std::int32_t x, std::int32_t y,
                             std::int32_t z);                                                  // sends
    void LoadSpriteAtXYZ(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z);     // posts (0)
    void LoadSpriteAtXYZNow(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z);  // sends
    // INAME always carried.
    void LoadSpriteAtXY(NameAtom sprite, NameAtom iname, std::int32_t x, std::int32_t y);        // posts (0)
    void LoadSpriteAtXYNotify(NameAtom sprite, NameAtom iname, std::int32_t x, std::int32_t y);  // posts (0)
    void LoadSpriteAtLocation(NameAtom port, NameAtom sprite, NameAtom iname, NameAtom location,
                              std::int32_t delay);                 // posts (delay)
    void LoadSpriteCentered(NameAtom sprite, std::int32_t delay);  // posts (delay)
    void LoadDecalAt(NameAtom port, NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z,
                     std::int32_t delay);  // posts (delay); Z always carried
    void LoadDecal(NameAtom sprite);       // sends
    // Asks whether the sprite exists (30055, sent); when it does not, loads it with the same record.
    void LoadSpriteIfAbsent(NameAtom port, NameAtom sprite, std::int32_t delay);

    void UnloadSprite(NameAtom port, NameAtom sprite, std::int32_t delay);     // 30004 {NAME}; posts (delay)
    void UnloadSpriteNow(NameAtom port, NameAtom sprite, std::int32_t delay);  // sends; delay ignored
    void UnloadAllSprites(NameAtom port, std::int32_t delay);                  // 30004 {ALLSPRITES}; -1 sends

    bool IsSpriteLoaded(NameAtom port, NameAtom sprite);  // the reply has X
    // Each output gets the reply's value as 16 bits, or 0 when the reply lacks it.
    void GetSpritePosition(NameAtom port, NameAtom sprite, std::int16_t* x, std::int16_t* y, std::int16_t* z);
    // X and Y (0 when absent) into x and y; Z into z only when z is given.
    void GetSpritePositionInScene(NameAtom sprite, std::int32_t* x, std::int32_t* y,
                                  std::int32_t* z = nullptr);
    std::int32_t GetZ(NameAtom sprite);
    // The effect now playing on the sprite (30055 {NAME, FX = 1}); 0 when none.
    NameAtom GetFx(NameAtom port, NameAtom sprite);
    // The record attached to the sprite as its private data; null when none.
    EDict* GetSpriteData(NameAtom sprite);
    bool IsVisible(NameAtom port, NameAtom sprite);
    bool IsVisibleInScene(NameAtom sprite);
    bool IsInteractive(NameAtom sprite);
    std::int32_t GetWidth(NameAtom sprite);
    std::int32_t GetHeight(NameAtom sprite);
    void GetSize(NameAtom sprite, std::int32_t* width, std::int32_t* height);

    void LoadSpriteInScene(NameAtom sprite, NameAtom iname) { LoadSprite(scenePort_, sprite, iname); }
    bool LoadSpriteNowInScene(NameAtom sprite) { return LoadSpriteNow(scenePort_, sprite, 0); }
    bool LoadSpriteNowInScene(NameAtom sprite, NameAtom iname) {
        return LoadSpriteNow(scenePort_, sprite, iname);
    }
    void LoadSpriteInactiveInScene(NameAtom sprite, NameAtom iname) {
        LoadSpriteInactive(scenePort_, sprite, iname);
    }
    void LoadSpriteInactiveNowInScene(NameAtom sprite, NameAtom iname) {
        LoadSpriteInactiveNow(scenePort_, sprite, iname);
    }
    void LoadSpriteIfAbsentInScene(NameAtom sprite, std::int32_t delay) {
        LoadSpriteIfAbsent(scenePort_, sprite, delay);
    }
    void UnloadSpriteInScene(NameAtom sprite, std::int32_t delay) { UnloadSprite(scenePort_, sprite, delay); }
    void UnloadSpriteNowInScene(NameAtom sprite, std::int32_t delay) {
        UnloadSpriteNow(scenePort_, sprite, delay);
    }
    void UnloadAllSpritesInScene(std::int32_t delay) { UnloadAllSprites(scenePort_, delay); }
    NameAtom GetFxInScene(NameAtom sprite) { return GetFx(scenePort_, sprite); }
};
