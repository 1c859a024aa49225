#pragma once
// older::SceneClient: the older edition of the scene command client, which the personal-space hub and
// its activities each own one of. It builds the same kind of host requests as the current edition
// (scene_client.h) and keeps its operations' names; it differs in when it sends or posts, in the
// transitions around scene loads and unloads, in what its loads carry (no NOTIFY), and it has a few
// operations of its own. It keeps no name pool and no own port. Its four-slot dictionary cache is its
// own, apart from the current edition's, and shared by all its instances: a second activity that reads
// the same data set finds it cached. The destructor unloads nothing.
#include <array>
#include <cstddef>
#include <cstdint>

#include "wire/edict.h"

namespace older {

class SceneClient {
  public:
    static constexpr std::int32_t kSendNow = -1;
    static constexpr int kCacheSlots = 4;

    // Clears the two cursor flags; neither seeds the random generator nor resets the cache.
    SceneClient() = default;

    void SetScenePort(NameAtom port) { scenePort_ = port; }
    NameAtom GetScenePort() const { return scenePort_; }
    NameAtom GetCursorName() const { return cursorName_; }
    bool IsSpriteCursorActive() const { return spriteCursorActive_; }
    bool IsSystemCursorSet() const { return systemCursorSet_; }

    // ---- Dictionaries: any useCache or load other than 0 is true ----------------------------------
    void LoadDictionary(NameAtom dictionary, int useCache);
    void UnloadDictionary(NameAtom dictionary);
    // The older edition's cache, most recently used first; 0 marks an empty slot.
    static const std::array<NameAtom, kCacheSlots>& DictionaryCache();
    // Empties the older cache without a message (for a fresh run of the tests).
    static void ForgetCache();

    std::int32_t GetTableRowCount(NameAtom dictionary, int load);
    std::int32_t GetTableInt(NameAtom dictionary, NameAtom field, std::int32_t row, int load);
    // The field's text, cut to fit dest of `size` bytes and always terminated; "" when there is none.
    void GetTableString(char* dest, std::size_t size, NameAtom dictionary, NameAtom field, std::int32_t row,
                        int load);
    // The field's text, valid for the process; "" when there is none.
    const char* GetTableStringPtr2(NameAtom dictionary, NameAtom field, std::int32_t row, int load);
    std::int32_t GetTableListCount(NameAtom dictionary, NameAtom field, std::int32_t row, int load);
    std::int32_t GetTableListInt(NameAtom dictionary, NameAtom field, std::int32_t row, std::int32_t index,
                                 int load);
    // Stores INDEX = 1 in the dictionary's table first, so that row -1 reads row 1.
    NameAtom GetTableName(NameAtom dictionary, NameAtom field, std::int32_t row, int load);
    NameAtom GetDictName(NameAtom dictionary, NameAtom key, int load);
    std::int32_t GetDictInt(NameAtom dictionary, NameAtom key, int load);
    // The value's text, cut to fit dest of `size` bytes and always terminated.
    void GetDictString(NameAtom dictionary, NameAtom key, char* dest, std::size_t size, int load);
    std::int32_t GetDictListCount(NameAtom dictionary, NameAtom key, int load);
    NameAtom GetDictListName(NameAtom dictionary, NameAtom key, std::int32_t index, int load);
    std::int32_t GetDictListInt(NameAtom dictionary, NameAtom key, std::int32_t index, int load);
    void GetDictListString(NameAtom dictionary, NameAtom key, char* dest, std::int32_t index, int load,
                           std::size_t size);
    // Stores the integer under the key of the dictionary's value (replacing it, else appending while
    // the table has room); no load, no message. False when it could not be stored.
    bool SetDictInt(NameAtom dictionary, NameAtom key, std::int32_t value);

    // ---- Scenes -----------------------------------------------------------------------------------
    // Unless delay is -1: cut to colour, stop the sounds and pause the current scene port (all sent);
    // then the scene port becomes `scene` and 30013 {NAME} is posted to AppPort with the delay.
    void LoadScene(NameAtom scene, std::int32_t delay);
    // The cursor back to the arrow, the three transitions always, then 30059 {NAME} posted with the delay.
    void UnloadScene(NameAtom scene, std::int32_t delay);
    void PlayScene(std::int32_t delay);   // 30044 {}; -1 sends
    void CutToColor(std::int32_t delay);  // 30044 {ACTION = CUTTOCOLOR}; -1 sends
    void Pause(std::int32_t delay);       // 30043 {}; -1 sends
    void SetBackground(NameAtom port, NameAtom background);  // 30052 {BACKGROUND}; posted (0)
    // As the current edition's: the scene port is not changed, and no transition or cursor change.
    void PostLoadScene(NameAtom scene, std::int32_t delay);    // 30013 {NAME} to AppPort, posted
    void PostUnloadScene(NameAtom scene, std::int32_t delay);  // 30059 {NAME} to AppPort, posted
    void SetBackgroundNow(NameAtom port, NameAtom background);  // 30052 {BACKGROUND}; sent

    // ---- Cursor and pointer -----------------------------------------------------------------------
    void SetBusyCursor(bool busy);  // 30053 {NAME = CURSORWAIT or CURSORARROW} to AppPort, posted (0)
    void SetCursor(NameAtom port, NameAtom cursor, std::int32_t delay);  // always posted
    void SetSpriteCursor(NameAtom port, NameAtom sprite);
    void SuspendSpriteCursor();
    void ResumeSpriteCursor();
    void SetMousePosition(std::int32_t x, std::int32_t y);  // 30054 {X, Y} sent to the scene port
    // Moves this client's cursor sprite: 30020 {NAME, X, Y, NOTIFY = 0} posted (0) to its scene port.
    void MoveSpriteCursor(std::int32_t x, std::int32_t y);
    void BeginDrag(NameAtom port, NameAtom sprite, std::int32_t dx, std::int32_t dy);  // 30006, posted (0)
    void EndDrag(NameAtom port);                                                        // 30007, posted (0)

    // ---- Sprites ----------------------------------------------------------------------------------
    void LoadSprite(NameAtom port, NameAtom sprite, NameAtom iname);          // posted (0)
    void LoadSpriteInactive(NameAtom port, NameAtom sprite, NameAtom iname);  // ACTIVE = 0, posted (0)
    void LoadSpriteNow(NameAtom port, NameAtom sprite, NameAtom iname);       // sent
    void LoadSpriteAt(NameAtom port, NameAtom sprite, NameAtom iname, std::int32_t x, std::int32_t y,
                      std::int32_t z, std::int32_t delay);  // Z and INAME when given; -1 sends
    void LoadSpriteAtLocation(NameAtom port, NameAtom sprite, NameAtom iname, NameAtom location,
                              std::int32_t delay);  // 30013 {SPRITENAME, LOCATION, INAME if given}; posted
    // 30013 {SPRITENAME, DECAL = 1, X, Y, Z (always)}, posted with the delay.
    void LoadDecalAt(NameAtom port, NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z,
                     std::int32_t delay);
    void LoadSpriteInactiveAtLocation(NameAtom port, NameAtom sprite, NameAtom iname, NameAtom location,
                                      std::int32_t delay);  // posted (delay)
    // Asks whether the sprite exists (30055, sent); when it does not, posts its load (0).
    void LoadSpriteIfAbsent(NameAtom port, NameAtom sprite);
    void UnloadSprite(NameAtom port, NameAtom sprite, std::int32_t delay);  // 30004 {NAME}; -1 sends
    void UnloadSpriteNow(NameAtom port, NameAtom sprite);                   // sent
    void UnloadAllSprites(NameAtom port);                                   // 30004 {ALLSPRITES = 1}; sent
    NameAtom GetFx(NameAtom port, NameAtom sprite);                         // 30055 {NAME}
    void SetSpriteData(NameAtom sprite, const EDict* record);  // 30052 {NAME, PMDATA}; sent to the scene port
    // The record attached to the sprite (30055 {NAME} sent to the scene port: the reply's PMDATA); null
    // when none.
    EDict* GetSpriteData(NameAtom sprite);

    // ---- Effects and properties -------------------------------------------------------------------
    void PlayFx(NameAtom port, std::int32_t delay, NameAtom sprite, NameAtom fx);  // always posted
    void PlayFxNow(NameAtom port, NameAtom sprite, NameAtom fx);                   // sent
    // 30044 {NAME, FX, then X, Y, Z each only when not 0}, posted (0).
    void PlayFxAt(NameAtom port, NameAtom sprite, NameAtom fx, std::int32_t x, std::int32_t y, std::int32_t z);
    void PlayFxAtLocation(NameAtom port, NameAtom sprite, NameAtom fx, NameAtom location);  // posted (0)
    // Posts 30044 {NAME, FX, REPEAT} and 30020 {NAME, VECTORMOVE = 1, X, Y}, both with delay 0.
    void PlayFxAndVectorMove(NameAtom port, NameAtom sprite, NameAtom fx, std::int32_t x, std::int32_t y,
                             std::int32_t repeat);
    void SetVisible(NameAtom port, NameAtom sprite, bool visible, std::int32_t delay);          // posted
    void SetVisibleNow(NameAtom port, NameAtom sprite, bool visible);                           // sent
    void SetInteractive(NameAtom port, NameAtom sprite, bool interactive, std::int32_t delay);  // posted
    void SetInteractiveNow(NameAtom port, NameAtom sprite, bool interactive);                   // sent
    void SetCollidable(NameAtom port, NameAtom sprite, bool collidable, std::int32_t delay);    // posted
    void SetDraggable(NameAtom port, NameAtom sprite, bool draggable, std::int32_t delay);      // posted
    void SetZ(NameAtom port, NameAtom sprite, std::int32_t z);                                  // posted (0)
    void SetCollidableNow(NameAtom port, NameAtom sprite, bool collidable);                     // sent
    void PauseAllSprites(NameAtom port);  // 30043 {ALLSPRITES = 1}, posted (0)
    void PauseNoSprites(NameAtom port);   // 30043 {ALLSPRITES = 0}, posted (0)
    // 30020 {NAME, X, Y, Z unless -999}, without NOTIFY: posted (0), or sent.
    void MoveSprite(NameAtom port, NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z);
    void MoveSpriteNow(NameAtom port, NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z);
    // 30020 {NAME, LOCATION}, without NOTIFY: posted (0), posted with the delay, or sent.
    void MoveSpriteToLocation(NameAtom port, NameAtom sprite, NameAtom location);
    void MoveSpriteToLocationAfter(NameAtom port, std::int32_t delay, NameAtom sprite, NameAtom location);
    void MoveSpriteToLocationNow(NameAtom port, NameAtom sprite, NameAtom location);

    // ---- Sounds and text --------------------------------------------------------------------------
    void StopSound(NameAtom port, NameAtom sound);  // 30056 {SOUND}, posted (0)
    void StopAllSounds(NameAtom port);              // 30056 {ALLSOUNDS = 1}, sent
    // Music and the volumes, as the current edition's (MIDIPort and SoundPort).
    void PlayMidiFile(const char* file, NameAtom name, bool loop);
    void StopMidi(NameAtom name);
    void SetMidiVolume(std::int32_t volume);
    std::int32_t GetMidiVolume();
    void SetSoundVolume(std::int32_t volume);
    std::int32_t GetSoundVolume();
    // 30052 {NAME, TEXT}; delay 0 sends, else posted (the text must outlive the post).
    void SetText(NameAtom port, NameAtom sprite, const char* text, std::int32_t delay);
    // As the current edition's.
    void SetTextAndColor(NameAtom port, NameAtom sprite, const char* text, std::int32_t r, std::int32_t g,
                         std::int32_t b);
    void ColorTextAtIndex(NameAtom port, NameAtom sprite, std::int32_t index, std::int32_t delay, std::int32_t r,
                          std::int32_t g, std::int32_t b);
    void ColorSentence(NameAtom port, NameAtom sprite, std::int32_t sentence, std::int32_t delay, std::int32_t r,
                       std::int32_t g, std::int32_t b);
    void ResetTextColorAtIndex(NameAtom port, NameAtom sprite, std::int32_t index, std::int32_t delay);
    // 30052 {NAME, FG_RED, FG_GREEN, FG_BLUE, LINE unless -1}; delay 0 sends.
    void ColorLine(NameAtom port, NameAtom sprite, std::int32_t line, std::int32_t delay, std::int32_t r,
                   std::int32_t g, std::int32_t b);
    void SetNoWrap(NameAtom port, NameAtom sprite);  // 30052 {NAME, NOWRAP = 1}; sent
    // 30052 {NAME, TEXT, LINEHEIGHT}, sent to the scene port.
    void SetTextAndLineHeight(NameAtom sprite, const char* text, std::int32_t lineHeight);
    // 30052 {NAME, FONTSIZE, FONTNAME, FONTSTYLE = style}, sent to the scene port.
    void SetFont(NameAtom sprite, const char* fontName, std::int32_t size, NameAtom style);
    // Text sprites and sized texts, as the current edition's (30057 sent; 30052, 0 sends).
    void CreateTextSprite(NameAtom port, NameAtom sprite, const char* text, const char* fontName,
                          std::int32_t size, std::int32_t r, std::int32_t g, std::int32_t b);
    void CreateBlackTextSprite(NameAtom port, NameAtom sprite, const char* text, std::int32_t size,
                               const char* fontName);
    void SetTextAndSize(NameAtom port, NameAtom sprite, std::int32_t size, const char* text,
                        std::int32_t delay);

    // ---- Application ------------------------------------------------------------------------------
    void QuitApplication();  // 30003 to AppPort, posted (0)
    // 30047 {PORTRAIT = 1 or LANDSCAPE = 1, SCALE = 1} posted to the port with delay 500.
    void Print(NameAtom port, bool portrait);
    // 30047 {SCALE = 1, LANDSCAPE = 1, JOBNAME = "Screen Capture"}, posted to the scene port with delay 500;
    // PrintRect puts X, Y, WIDTH and HEIGHT first.
    void PrintScreen();
    void PrintRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    // The record with its message, unless message is 0: 0 sends, else posted with the delay.
    void SendMessage(EDict* record, NameAtom port, std::uint16_t message, std::int32_t delay);
    // As the current edition's: 30012 to AppPort; the short date text (RKPORT); a log line (LogPort);
    // the named message without entries to `port` (-1 sends, else posted).
    void SendApp30012();
    void FormatDate(std::int32_t date, char* buffer, std::size_t capacity);
    void Log(NameAtom category, const char* text);
    void SendNamedMessage(NameAtom port, NameAtom message, std::int32_t delay);

    // ---- The forms on the client's scene port -----------------------------------------------------
    void LoadSpriteInScene(NameAtom sprite, NameAtom iname) { LoadSprite(scenePort_, sprite, iname); }
    void LoadSpriteNowInScene(NameAtom sprite, NameAtom iname) { LoadSpriteNow(scenePort_, sprite, iname); }
    void LoadSpriteInactiveInScene(NameAtom sprite, NameAtom iname) {
        LoadSpriteInactive(scenePort_, sprite, iname);
    }
    void UnloadSpriteInScene(NameAtom sprite, std::int32_t delay) { UnloadSprite(scenePort_, sprite, delay); }
    void UnloadSpriteNowInScene(NameAtom sprite, std::int32_t /*delay*/) { UnloadSpriteNow(scenePort_, sprite); }
    void PlayFxInScene(std::int32_t delay, NameAtom sprite, NameAtom fx) { PlayFx(scenePort_, delay, sprite, fx); }
    void PlayFxAtInScene(NameAtom sprite, NameAtom fx, std::int32_t x, std::int32_t y, std::int32_t z) {
        PlayFxAt(scenePort_, sprite, fx, x, y, z);
    }
    void StopSoundInScene(NameAtom sound) { StopSound(scenePort_, sound); }
    void StopAllSoundsInScene() { StopAllSounds(scenePort_); }
    NameAtom GetFxInScene(NameAtom sprite) { return GetFx(scenePort_, sprite); }
    void SetVisibleInScene(NameAtom sprite, bool visible, std::int32_t delay) {
        SetVisible(scenePort_, sprite, visible, delay);
    }
    void SetInteractiveInScene(NameAtom sprite, bool interactive, std::int32_t delay) {
        SetInteractive(scenePort_, sprite, interactive, delay);
    }
    void SetTextInScene(NameAtom sprite, const char* text, std::int32_t delay) {
        SetText(scenePort_, sprite, text, delay);
    }
    void PrintInScene(bool portrait) { Print(scenePort_, portrait); }
    void LoadSpriteAtInScene(NameAtom sprite, NameAtom iname, std::int32_t x, std::int32_t y, std::int32_t z,
                             std::int32_t delay) {
        LoadSpriteAt(scenePort_, sprite, iname, x, y, z, delay);
    }
    void MoveSpriteInScene(NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z) {
        MoveSprite(scenePort_, sprite, x, y, z);
    }
    void MoveSpriteToLocationNowInScene(NameAtom sprite, NameAtom location) {
        MoveSpriteToLocationNow(scenePort_, sprite, location);
    }
    void SetVisibleNowInScene(NameAtom sprite, bool visible, std::int32_t /*delay*/) {
        SetVisibleNow(scenePort_, sprite, visible);
    }
    void SetDraggableInScene(NameAtom sprite, bool draggable, std::int32_t delay) {
        SetDraggable(scenePort_, sprite, draggable, delay);
    }
    void SetZInScene(NameAtom sprite, std::int32_t z) { SetZ(scenePort_, sprite, z); }
    void SetTextAndColorInScene(NameAtom sprite, const char* text, std::int32_t r, std::int32_t g, std::int32_t b) {
        SetTextAndColor(scenePort_, sprite, text, r, g, b);
    }
    void ColorTextAtIndexInScene(NameAtom sprite, std::int32_t index, std::int32_t delay, std::int32_t r,
                                 std::int32_t g, std::int32_t b) {
        ColorTextAtIndex(scenePort_, sprite, index, delay, r, g, b);
    }
    void ColorSentenceInScene(NameAtom sprite, std::int32_t sentence, std::int32_t delay, std::int32_t r,
                              std::int32_t g, std::int32_t b) {
        ColorSentence(scenePort_, sprite, sentence, delay, r, g, b);
    }
    void ColorLineInScene(NameAtom sprite, std::int32_t line, std::int32_t delay, std::int32_t r, std::int32_t g,
                          std::int32_t b) {
        ColorLine(scenePort_, sprite, line, delay, r, g, b);
    }
    void ResetTextColorAtIndexInScene(NameAtom sprite, std::int32_t index, std::int32_t delay) {
        ResetTextColorAtIndex(scenePort_, sprite, index, delay);
    }
    void EndDragInScene() { EndDrag(scenePort_); }

  private:
    // A reader's `load`: any value but 0 loads the dictionary through the older cache first.
    void LoadIfAsked(NameAtom dictionary, int load) {
        if (load != 0) LoadDictionary(dictionary, 1);
    }

    NameAtom scenePort_ = 0;
    NameAtom cursorName_ = 0;
    bool spriteCursorActive_ = false;
    bool systemCursorSet_ = false;
};

}  // namespace older
