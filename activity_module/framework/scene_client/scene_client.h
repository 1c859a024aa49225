#pragma once
// SceneClient: the module's way of acting on what the player sees and hears. Each operation builds one
// host request on the stack and sends or posts it to a host port: scenes and dictionaries (AppPort),
// sprites, effects and sounds (the scene's port), music and volumes (SoundPort, MIDIPort). The client
// keeps only the state its operations share: the scene port that the InScene forms address, the
// module's own port, the cursor state, and a cache of the four data dictionaries used last.
//
// Send or post, by the delay argument (each operation says which rule it follows):
//   "-1 sends": delay -1 sends, any other delay posts with that delay;
//   "0 sends":  delay 0 sends, any other delay posts with that delay;
//   "posts":    always posted (with the delay where the operation takes one, else 0);
//   "sends":    always sent; a delay the operation takes is ignored.
// Unset arguments leave their entry out: 0 for names, INAME, load-at Z and PlayFxAt coordinates;
// -999 for the coordinates of moves. No operation allocates.
//
// The operation families live in separate units: scene_client.cpp (the core and the dictionary
// cache), scene_client_scenes.cpp (scenes, cursor, pointer), scene_client_sprites.cpp (loading,
// removal, queries), scene_client_motion.cpp (moves, effects, properties), scene_client_sounds.cpp
// (sounds and music), scene_client_text.cpp (text sprites and edit fields), scene_client_app.cpp (the
// application, printing, dates, the host's port and the log, named messages).
#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/scene_client/name_pool.h"
#include "framework/scene_client/text_style.h"
#include "wire/edict.h"
#include "vellum/ferrule/ferrule.h"

class SceneClient {
  public:
    // The unset value of the coordinates of moves: the entry is left out, the coordinate unchanged.
    static constexpr std::int32_t kKeep = -999;
    static constexpr std::int32_t kSendNow = -1;
    static constexpr int kCacheSlots = 4;

    // Builds the name pool, clears the cursor state and the cache, and seeds the module's random
    // generator with the current time in seconds.
    SceneClient();
    // Unloads the dictionaries still cached, slot 0 first (30059 posted to AppPort for each).
    ~SceneClient();
    SceneClient(const SceneClient&) = delete;
    SceneClient& operator=(const SceneClient&) = delete;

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

    // ---- Scenes (AppPort and the scene port) ------------------------------------------------------
    // Sets the scene port to `scene`, then 30013 {NAME} to AppPort; -1 sends.
    void LoadScene(NameAtom scene, std::int32_t delay);
    // 30013 {NAME} to AppPort, posted; the scene port is not changed.
    void PostLoadScene(NameAtom scene, std::int32_t delay);
    // Restores the arrow cursor, then 30059 {NAME} to AppPort; -1 sends.
    void UnloadScene(NameAtom scene, std::int32_t delay);
    // 30059 {NAME} to AppPort, posted; no cursor change.
    void PostUnloadScene(NameAtom scene, std::int32_t delay);
    void PlayScene(std::int32_t delay);                         // 30044 {}; -1 sends
    void CutToColor(std::int32_t delay);                        // 30044 {ACTION = CUTTOCOLOR}; -1 sends
    void Pause(std::int32_t delay);                             // 30043 {}; -1 sends
    void PauseAll(std::int32_t delay);                          // 30043 {ALL = 1}; -1 sends
    void ResumeAll(std::int32_t delay);                         // 30051 {ALL = 1}; -1 sends
    void PauseSprite(NameAtom sprite, std::int32_t delay);      // 30043 {NAME}; -1 sends
    void ResumeSprite(NameAtom sprite, std::int32_t delay);     // 30051 {NAME}; -1 sends
    void SetBackgroundNow(NameAtom port, NameAtom background);  // 30052 {BACKGROUND}; sends
    void SetBackground(NameAtom port, NameAtom background, std::int32_t delay);  // posts
    void SetBackgroundTextNow(NameAtom port, const char* text);  // 30052 {BACKGROUND = text}; sends
    // 30052 {BG_RED, BG_GREEN, BG_BLUE}: delay -1 sends, any other delay posts with delay 0.
    void SetBackgroundColor(NameAtom port, std::int32_t r, std::int32_t g, std::int32_t b,
                            std::int32_t delay);
    void SetPalette(NameAtom palette);     // 30052 {PALETTE}, posted with delay 0
    void SetPaletteNow(NameAtom palette);  // 30052 {PALETTE}, sent
    void SetBackgroundNowInScene(NameAtom background) { SetBackgroundNow(scenePort_, background); }

    // ---- Cursor -----------------------------------------------------------------------------------
    // 30053 {NAME = CURSORWAIT or CURSORARROW} to the scene port; sent when wait, else posted (0).
    // The cursor state is not changed.
    void SetBusyCursor(bool busy, bool wait);
    // Removes a cursor sprite, marks the system cursor set, then 30053 {NAME = cursor}; -1 sends.
    void SetCursor(NameAtom port, NameAtom cursor, std::int32_t delay);
    // Hides the system cursor (once) or removes the previous cursor sprite, loads `sprite` draggable and
    // visible, and makes it follow the pointer.
    void SetSpriteCursor(NameAtom port, NameAtom sprite);
    // Moves the cursor sprite: 30020 {NAME, X, Y, NOTIFY = 0} posted to the scene port.
    void MoveSpriteCursor(std::int32_t x, std::int32_t y);
    // For a print or a dialog: hides the cursor sprite, shows the arrow, pauses the scene.
    void SuspendSpriteCursor();
    // Resumes the scene and brings back the cursor that SuspendSpriteCursor put away.
    void ResumeSpriteCursor();
    void SetCursorInScene(NameAtom cursor, std::int32_t delay) { SetCursor(scenePort_, cursor, delay); }
    void SetCursorInScene(NameAtom cursor) { SetCursor(scenePort_, cursor, kSendNow); }
    NameAtom GetCursorName() const { return cursorName_; }
    bool IsSpriteCursorActive() const { return spriteCursorActive_; }
    bool IsSystemCursorSet() const { return systemCursorSet_; }

    // ---- Pointer and listening --------------------------------------------------------------------
    void SetMousePosition(std::int32_t x, std::int32_t y);  // 30054 {X, Y} posted (0) to the scene port
    void SetMousePositionToLocation(NameAtom location);     // 30054 {LOCATION} posted (0) to AppPort
    void BeginDrag(NameAtom port, NameAtom sprite);         // 30006 {NAME} posted (0)
    void EndDrag(NameAtom port);                            // 30007 {} posted (0)
    void EndDragNow();                                      // 30007 {} sent to the scene port
    // The module's scene handler (PM_Scene), given by the start-up; the listening operations attach it.
    void SetSceneHandler(VlPortHandler handler) { sceneHandler_ = handler; }
    VlPortHandler GetSceneHandler() const { return sceneHandler_; }
    // Attaches the scene handler to pMouse (on) or detaches it (off); nothing while none was given.
    void ListenToMouse(bool on);
    // Attaches the scene handler to TimerPortSeconds (on) or detaches it (off); nothing while none was
    // given.
    void ListenToSecondsTimer(bool on);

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

    // ---- Moves (30020) and path moves (30067) ------------------------------------------------------
    // X, Y, Z each left out when kKeep; NOTIFY = 0 last.
    void MoveSprite(NameAtom port, NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z);  // posts
    void MoveSpriteNow(NameAtom port, NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z);
    void MoveSpriteForced(NameAtom port, NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z);
    void MoveSpriteForcedNow(NameAtom port, NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z);
    void MoveSpriteZ(NameAtom port, NameAtom sprite, std::int32_t z);              // posts (0)
    void MoveSpriteToLocation(NameAtom port, NameAtom sprite, NameAtom location);  // posts (0)
    void MoveSpriteToLocationAfter(NameAtom port, std::int32_t delay, NameAtom sprite, NameAtom location);
    void MoveSpriteToLocationNow(NameAtom port, NameAtom sprite, NameAtom location);  // sends
    void VectorMoveSpriteNow(NameAtom sprite, std::int32_t x, std::int32_t y);        // sends
    // 30067 {NAME, SPEED, X, Y, FORCEDUPDATE = 1, Z unless kKeep} to the scene port; -1 sends.
    void MoveSpriteAtSpeed(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z,
                           std::int32_t speed, std::int32_t delay);
    // Posted with the delay kKeep (-999), which the host delivers on its next turn.
    void MoveSpriteAtSpeed(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z,
                           std::int32_t speed) {
        MoveSpriteAtSpeed(sprite, x, y, z, speed, kKeep);
    }
    void MoveSpriteAtSpeedFromTime(std::int32_t startTime, NameAtom sprite, std::int32_t x, std::int32_t y,
                                   std::int32_t z, std::int32_t speed, std::int32_t delay);
    void MoveSpriteAtSpeedToLocation(NameAtom sprite, NameAtom location, std::int32_t speed);  // posts (0)

    void MoveSpriteInScene(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z) {
        MoveSprite(scenePort_, sprite, x, y, z);
    }
    void MoveSpriteNowInScene(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z) {
        MoveSpriteNow(scenePort_, sprite, x, y, z);
    }
    void MoveSpriteForcedInScene(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z) {
        MoveSpriteForced(scenePort_, sprite, x, y, z);
    }
    void MoveSpriteForcedNowInScene(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z) {
        MoveSpriteForcedNow(scenePort_, sprite, x, y, z);
    }

    // ---- Effects (30044) --------------------------------------------------------------------------
    void PlayFx(NameAtom port, std::int32_t delay, NameAtom sprite, NameAtom fx);  // -1 sends
    // X, Y, Z each only when not 0.
    void PlayFxAt(NameAtom port, NameAtom sprite, NameAtom fx, std::int32_t x, std::int32_t y,
                  std::int32_t z);  // posts (0)
    void PlayFxAtNow(NameAtom port, NameAtom sprite, NameAtom fx, std::int32_t x, std::int32_t y,
                     std::int32_t z);                                                       // sends
    void PlayFxAtLocation(NameAtom port, NameAtom sprite, NameAtom fx, NameAtom location);  // posts (0)
    void PlaySpriteNow(NameAtom port, NameAtom sprite);                                     // sends
    void PlayFramesNow(NameAtom port, NameAtom sprite);                                     // sends
    // Sends 30052 {NAME, FX, ANIMREPEAT = count}, then 30044 {NAME, FX}: -1 sends, else posted.
    void PlayFxRepeated(NameAtom sprite, NameAtom fx, std::int32_t count, std::int32_t delay);
    // Posts 30044 {NAME, FX, REPEAT} and 30020 {NAME, VECTORMOVE = 1, X, Y}, both with delay 0.
    void PlayFxAndVectorMove(NameAtom port, NameAtom sprite, NameAtom fx, std::int32_t x, std::int32_t y,
                             std::int32_t repeat);

    void PlayFxInScene(std::int32_t delay, NameAtom sprite, NameAtom fx) {
        PlayFx(scenePort_, delay, sprite, fx);
    }
    void PlayFxInSceneAfter(NameAtom sprite, NameAtom fx, std::int32_t delay) {
        PlayFxInScene(delay, sprite, fx);
    }
    void PlayFxAtInScene(NameAtom sprite, NameAtom fx) { PlayFxAt(scenePort_, sprite, fx, 0, 0, 0); }
    void PlayFxAtNowInScene(NameAtom sprite, NameAtom fx, std::int32_t x, std::int32_t y, std::int32_t z) {
        PlayFxAtNow(scenePort_, sprite, fx, x, y, z);
    }

    // ---- Properties (30052) -----------------------------------------------------------------------
    void SetVisible(NameAtom port, NameAtom sprite, bool visible, std::int32_t delay);     // posts (delay)
    void SetVisibleNow(NameAtom port, NameAtom sprite, bool visible, std::int32_t delay);  // sends
    void SetInteractive(NameAtom port, NameAtom sprite, bool interactive, std::int32_t delay);     // posts
    void SetInteractiveNow(NameAtom port, NameAtom sprite, bool interactive, std::int32_t delay);  // sends
    void SetCollidable(NameAtom port, NameAtom sprite, bool collidable, std::int32_t delay);       // posts
    void SetCollidableNowInScene(NameAtom sprite, bool collidable);                                // sends
    void SetDraggable(NameAtom port, NameAtom sprite, bool draggable, std::int32_t delay);         // posts
    void SetZNowInScene(NameAtom sprite, std::int32_t z);                                          // sends
    void SetSpeed(NameAtom sprite, std::int32_t speed);                                            // sends
    void SetHoverCursor(NameAtom port, NameAtom sprite, NameAtom cursor, std::int32_t delay);      // -1 sends
    void SetBitmap(NameAtom port, NameAtom sprite, NameAtom bitmap, std::int32_t delay);           // -1 sends

    void SetVisibleInScene(NameAtom sprite, bool visible, std::int32_t delay) {
        SetVisible(scenePort_, sprite, visible, delay);
    }
    void SetVisibleNowInScene(NameAtom sprite, bool visible, std::int32_t delay) {
        SetVisibleNow(scenePort_, sprite, visible, delay);
    }
    void SetInteractiveInScene(NameAtom sprite, bool interactive, std::int32_t delay) {
        SetInteractive(scenePort_, sprite, interactive, delay);
    }
    void SetInteractiveNowInScene(NameAtom sprite, bool interactive, std::int32_t delay) {
        SetInteractiveNow(scenePort_, sprite, interactive, delay);
    }
    void SetDraggableInScene(NameAtom sprite, bool draggable, std::int32_t delay) {
        SetDraggable(scenePort_, sprite, draggable, delay);
    }
    void SetHoverCursorInScene(NameAtom sprite, NameAtom cursor, std::int32_t delay) {
        SetHoverCursor(scenePort_, sprite, cursor, delay);
    }

    // ---- Sounds and music ----------------------------------------------------------------------------
    void StopAllSounds(NameAtom port);                                  // 30056 {ALLSOUNDS = 1}; sends
    void StopSound(NameAtom port, NameAtom sound, std::int32_t delay);  // 30056 {SOUND}; -1 sends
    // 30044 {FILENAME = the file's name, NAME, LOOP, DESTPORT = pScene1} to MIDIPort, sent.
    void PlayMidiFile(const char* file, NameAtom name, bool loop);
    void StopMidi(NameAtom name);              // 30056 {NAME} posted (0) to MIDIPort
    void SetMidiVolume(std::int32_t volume);   // 30052 {VOLUME} posted (0) to MIDIPort
    std::int32_t GetMidiVolume();              // 30011 {VOLUME = 1} sent to MIDIPort; the reply's VOLUME
    void SetSoundVolume(std::int32_t volume);  // 30052 {VOLUME} posted (0) to SoundPort
    std::int32_t GetSoundVolume();             // 30011 {VOLUME = 1} sent to SoundPort; the reply's VOLUME
    // 30052 {NAME, VOLUME} to the scene port; posts (delay).
    void SetSpriteVolume(NameAtom sound, std::int32_t volume, std::int32_t delay);
    // Posts `steps` volume requests at once, one `interval` apart (and, fading out, the stop with the
    // last one). A fade of fewer than 1 step posts nothing.
    void FadeSound(NameAtom sound, std::int32_t interval, std::int32_t steps, bool fadeOut);
    // 30052 {NAME, PANNING} to the scene port; -1 sends.
    void SetPanning(NameAtom sound, std::int32_t panning, std::int32_t delay);
    void SetPanningFromX(NameAtom sound, std::int32_t x, std::int32_t right, std::int32_t left,
                         std::int32_t delay);
    // 100 at `left`, -100 at `right`, clamped beyond them; 0 (the middle) when right equals left.
    static std::int32_t PanningFromX(std::int32_t x, std::int32_t right, std::int32_t left);
    // 30049 {FILENAME = file, EXIST = 0} sent to SoundPort; true when the reply's EXIST is not 0.
    bool SoundFileExists(const char* file);

    void StopSoundInScene(NameAtom sound, std::int32_t delay) { StopSound(scenePort_, sound, delay); }
    void StopAllSoundsInScene() { StopAllSounds(scenePort_); }

    // ---- Text sprites (30057), texts and fonts (30052) ----------------------------------------------
    // Texts and font names are the caller's: they must stay valid until the host has handled the
    // request, also when it is posted.
    // 30057 {NAME, TEXT, FONTSIZE, FONTNAME, FONTBOLD = 1, FG_RED, FG_GREEN, FG_BLUE}, sent.
    void CreateTextSprite(NameAtom port, NameAtom sprite, const char* text, const char* fontName,
                          std::int32_t size, std::int32_t r, std::int32_t g, std::int32_t b);
    // 30057 {NAME, TEXT, FONTSIZE, FONTNAME, FG_* = 0}, sent.
    void CreateBlackTextSprite(NameAtom port, NameAtom sprite, const char* text, std::int32_t size,
                               const char* fontName);
    void SetText(NameAtom port, NameAtom sprite, const char* text, std::int32_t delay);  // 0 sends
    void SetTextAndSize(NameAtom port, NameAtom sprite, std::int32_t size, const char* text,
                        std::int32_t delay);  // 0 sends
    void SetTextAndColor(NameAtom port, NameAtom sprite, const char* text, std::int32_t r, std::int32_t g,
                         std::int32_t b);  // sends
    // {NAME, TEXT, PARSER = PLAIN} to the scene port; 0 sends.
    void SetPlainText(NameAtom sprite, const char* text, std::int32_t delay);
    // {NAME, TEXT, FONTSTYLE = BOLD}; 0 sends.
    void SetBoldText(NameAtom port, NameAtom sprite, const char* text, std::int32_t delay);
    // One request from the style (its unset fields left out), TEXT last; 0 sends. FONTNAME points into
    // the style, which must stay valid until the host has handled the request.
    void SetTextStyled(NameAtom port, NameAtom sprite, const char* text, const TextStyle& style,
                       std::int32_t delay);
    void SetFontSize(NameAtom sprite, std::int32_t size, std::int32_t delay);      // scene port; -1 sends
    void SetFontName(NameAtom sprite, const char* fontName, std::int32_t delay);  // scene port; posts
    void SetTextInScene(NameAtom sprite, const char* text, std::int32_t delay) {
        SetText(scenePort_, sprite, text, delay);
    }
    void SetTextStyledInScene(NameAtom sprite, const char* text, const TextStyle& style, std::int32_t delay) {
        SetTextStyled(scenePort_, sprite, text, style, delay);
    }

    // ---- Text colours (30052) -----------------------------------------------------------------------
    // {NAME, FG_RED, FG_GREEN, FG_BLUE} to the scene port; posts (delay).
    void SetTextColor(NameAtom sprite, std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t delay);
    void SetTextColorNow(NameAtom port, NameAtom sprite, std::int16_t r, std::int16_t g, std::int16_t b);
    // Posts 2 x count colour changes at once, `interval` ms apart: the second colour at once, the first
    // one interval later, and so on; the text ends on the first colour.
    void FlashTextColor(NameAtom sprite, std::int32_t interval, std::int32_t count, std::int32_t r1,
                        std::int32_t g1, std::int32_t b1, std::int32_t r2, std::int32_t g2, std::int32_t b2);
    // INDEX left out when -1; 0 sends.
    void ColorTextAtIndex(NameAtom port, NameAtom sprite, std::int32_t index, std::int32_t delay,
                          std::int32_t r, std::int32_t g, std::int32_t b);
    // SENTENCE left out when -1; 0 sends.
    void ColorSentence(NameAtom port, NameAtom sprite, std::int32_t sentence, std::int32_t delay,
                       std::int32_t r, std::int32_t g, std::int32_t b);
    // REGION (a name) left out when 0; 0 sends.
    void ColorRegion(NameAtom port, NameAtom sprite, NameAtom region, std::int32_t delay, std::int32_t r,
                     std::int32_t g, std::int32_t b);
    // Back to black; INDEX left out when -1; posted with the delay, also when it is 0.
    void ResetTextColorAtIndex(NameAtom port, NameAtom sprite, std::int32_t index, std::int32_t delay);
    // Back to black; REGION left out when 0; 0 sends.
    void ResetRegionColor(NameAtom port, NameAtom sprite, NameAtom region, std::int32_t delay);
    // {NAME, LINE (only when above 0), BG_RED, BG_GREEN, BG_BLUE}; sends.
    void SetLineBackground(NameAtom port, NameAtom sprite, std::int32_t line, std::int16_t r, std::int16_t g,
                           std::int16_t b);

    // ---- Reading texts back (30011, sent) -----------------------------------------------------------
    // The address of the host's own text of the sprite ({INDEX = 1, NAME} to the scene port); null
    // when the host answers none.
    const char* GetTextPtr(NameAtom sprite);
    // {NAME, TEXT = buffer}: true when the reply has TEXT, which is copied into buffer (unless it is
    // buffer itself), at most capacity - 1 bytes and a NUL, cut where a character begins. The buffer's
    // last byte is made a NUL before the request goes, so that its text ends within it; no buffer (or a
    // capacity of 0) sends nothing and gives false.
    bool GetTextNow(NameAtom port, NameAtom sprite, char* buffer, std::size_t capacity);
    template <std::size_t N>
    bool GetTextNow(NameAtom port, NameAtom sprite, char (&buffer)[N]) {
        return GetTextNow(port, sprite, buffer, N);
    }
    // The width in pixels of line `line` (counted from 1) of the sprite's text: the reply's WIDTH.
    std::int32_t GetLineWidth(NameAtom sprite, std::int32_t line);

    // ---- Edit fields (30008) --------------------------------------------------------------------------
    // {NAME, TEXTSINGLELINE, TEXTWORDBREAK}; posts (delay).
    void SetEditStyle(NameAtom port, NameAtom sprite, bool singleLine, bool wordBreak, std::int32_t delay);
    // {NAME (unless 0), FOCUS = 1}: sent when wait, else posted (0).
    void SetEditFocus(NameAtom port, NameAtom sprite, bool wait);
    // {NAME, GET = 1}, sent. False, the buffer untouched, when the reply has no TEXT; else the text
    // without one closing line feed (and the carriage return before it) or carriage return, copied as
    // GetTextNow copies.
    bool GetEditText(NameAtom port, NameAtom sprite, char* buffer, std::size_t capacity);
    template <std::size_t N>
    bool GetEditText(NameAtom port, NameAtom sprite, char (&buffer)[N]) {
        return GetEditText(port, sprite, buffer, N);
    }

    // ---- Application (AppPort) --------------------------------------------------------------------
    // Asks the host to quit: 30003 without entries; -1 sends.
    void QuitApplication(std::int32_t delay);
    // 30016 {TITLETEXT = title, Message = message}, sent.
    void ShowMessageBox(const char* message, const char* title);
    // 30012 without entries, sent.
    void SendApp30012();

    // ---- Application menu (AppPort; posted with delay 0 unless said) ---------------------------------
    // A menu item is named by its message.
    void LoadMenu(NameAtom menu);  // 30013 {NAME}, then 30014 {VISIBLE = 1}
    void LoadMenuByText(const char* menu);
    void HideMenu(bool hide);        // 30014 {VISIBLE = 0 to hide, 1 to show}
    void UnloadMenu(NameAtom menu);  // 30014 {NAME, VISIBLE = 0}, then 30059 {NAME}
    void EnableMenuItem(NameAtom item, bool enabled, std::int32_t delay);  // 30014 {MESSAGE, ENABLED}
    void CheckMenuItem(NameAtom item, bool checked);                       // 30014 {MESSAGE, CHECKED}
    // 30014 {MESSAGE, TEXT, ENABLED, CHECKED}; the text must stay valid until the host has the request.
    void SetMenuItem(NameAtom item, const char* text, bool enabled, bool checked);

    // ---- Printing (30047) -----------------------------------------------------------------------------
    // {BESTFIT = 1, LANDSCAPE = 1, JOBNAME = "ZT"} to the scene port; -1 sends. The host raises 30063
    // on the scene's report port when the job is done.
    void PrintScreen(std::int32_t delay);
    // {BESTFIT, LANDSCAPE, NEWPRINT, JOBNAME} to `port`; posts (delay).
    void PrintScreenNewJob(NameAtom port, std::int32_t delay);

    // ---- Dates and the clock --------------------------------------------------------------------------
    // The short text of `date` into buffer: 30049 {DATE, SHORTDATE = 1, STRING = the buffer's address,
    // SIZE = capacity} sent to RKPORT. The buffer always ends in a NUL within its capacity, and holds ""
    // when the host writes nothing; a capacity of 0 sends nothing.
    void FormatDate(std::int32_t date, char* buffer, std::size_t capacity);
    template <std::size_t N>
    void FormatDate(std::int32_t date, char (&buffer)[N]) {
        FormatDate(date, buffer, N);
    }
    // 30011 {TIME = 0} sent to RegionalPort: the reply's TIME.
    std::int32_t GetTime();
    // The same request: the host's clock in milliseconds from the record's time field.
    std::uint32_t GetTimeStamp();

    // ---- The host's port and the log ----------------------------------------------------------------
    // 30009 {STRING = text, CNAME = cname} sent to VellumPort: the reply's AOK.
    std::int32_t SendStringToHost(const char* text, const char* cname);
    void PostEmptyToHost();  // 30002 without entries posted (0) to VellumPort
    // 30052 {KEY = category, STRING = text} sent to LogPort.
    void Log(NameAtom category, const char* text);

    // ---- Named messages: the module's own messages, posted to the own port with the delay ------------
    void PostToOwnPort(NameAtom message, std::int32_t delay);
    void PostToOwnPortWithName(NameAtom message, NameAtom name, std::int32_t delay);  // {NAME}
    void PostToOwnPortWithNames(NameAtom message, NameAtom first, NameAtom second,
                                std::int32_t delay);  // {NAME, NAME2}
    void PostToOwnPortWithIndex(NameAtom message, std::int32_t index, std::int32_t delay);  // {INDEX}
    void PostToOwnPortWithIndexes(NameAtom message, std::int32_t index, std::int32_t second,
                                  std::int32_t delay);  // {INDEX, INDEX2}
    // The message without entries to `port`; -1 sends, else posted.
    void SendNamedMessage(NameAtom port, NameAtom message, std::int32_t delay);
    // The caller's record gets the message (also 0) and is posted with the delay.
    void SendMessage(EDict* record, NameAtom port, NameAtom message, std::int32_t delay);

    // ---- Property-store readers (scene_client_readers.cpp) --------------------------------------
    // Each reads one value of a loaded data dictionary; `load` first loads it through the cache. A
    // missing dictionary, field, key or element reads as 0, false or an empty text. Texts are copied
    // into `dest` of `size` bytes, cut to fit and always terminated.
    std::int32_t GetTableRowCount(NameAtom dictionary, bool load);
    std::int32_t GetTableInt(NameAtom dictionary, NameAtom field, std::int32_t row, bool load);
    NameAtom GetTableName(NameAtom dictionary, NameAtom field, std::int32_t row, bool load);
    void GetTableString(char* dest, std::size_t size, NameAtom dictionary, NameAtom field, std::int32_t row,
                        bool load);
    // The text stays valid for the process; "" when there is none.
    const char* GetTableStringPtr(NameAtom dictionary, NameAtom field, std::int32_t row, bool load);
    const char* GetTableStringPtr2(NameAtom dictionary, NameAtom field, std::int32_t row, bool load) {
        return GetTableStringPtr(dictionary, field, row, load);
    }
    std::int32_t GetTableListCount(NameAtom dictionary, NameAtom field, std::int32_t row, bool load);
    std::int32_t GetTableListInt(NameAtom dictionary, NameAtom field, std::int32_t row, std::int32_t index,
                                 bool load);
    void GetTableListString(NameAtom dictionary, NameAtom field, std::int32_t row, std::int32_t index,
                            char* dest, std::size_t size, bool load);
    bool HasTableField(NameAtom dictionary, NameAtom field, std::int32_t row);
    NameAtom GetDictName(NameAtom dictionary, NameAtom key, bool load);
    std::int32_t GetDictInt(NameAtom dictionary, NameAtom key, bool load);
    void GetDictString(NameAtom dictionary, NameAtom key, char* dest, std::size_t size, bool load);
    std::int32_t GetDictListCount(NameAtom dictionary, NameAtom key, bool load);
    std::int32_t GetDictListInt(NameAtom dictionary, NameAtom key, std::int32_t index, bool load);
    void GetDictListString(NameAtom dictionary, NameAtom key, std::int32_t index, char* dest, std::size_t size,
                           bool load);
    bool HasDictKey(NameAtom dictionary, NameAtom key);

    // ---- Utilities (scene_client_readers.cpp) -----------------------------------------------------
    // low + rand() mod (high - low + 1), the bounds swapped when low is greater.
    std::int32_t RandomInRange(std::int32_t low, std::int32_t high);
    // The name's text with underscores shown as blanks, in one buffer that the next call reuses.
    const char* NameToText(NameAtom name);
    // Lower-cases the text in place.
    static void ToLowerCase(char* text);
    // Asks ResPort about "name.extension" (30049 {TYPE = 4, NAME}); always false. A joined name longer
    // than the host's file names is not asked about.
    bool QueryResourceFile(NameAtom name, NameAtom extension);

  private:
    NamePool pool_;
    NameAtom scenePort_ = 0;
    NameAtom ownPort_ = 0;
    NameAtom cursorName_ = 0;
    bool spriteCursorActive_ = false;
    bool systemCursorSet_ = false;
    VlPortHandler sceneHandler_ = nullptr;
};

// Shuffles: for each position i, the element changes places with element rand() mod count.
void ShuffleNames(NameAtom* names, std::int32_t count);
void ShuffleInts(std::int32_t* values, std::int32_t count);
// `times` times: every element moves one place toward the front, the first to the last place.
void RotateInts(std::int32_t* values, std::int32_t times, std::int32_t count);

// The one client of the framework and the arcade games, built when the module loads.
extern SceneClient GlobalSceneClient;
