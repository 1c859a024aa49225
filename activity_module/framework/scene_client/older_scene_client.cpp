// older::SceneClient: the older edition's requests. Readers load through the older cache, then read
// the property store as the current edition's readers do.
#include "framework/scene_client/older_scene_client.h"

#include "framework/scene_client/dictionary_cache.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/sprite_requests.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "wire/ports/scene_port_keys.h"
#include "wire/ps_value.h"
#include "wire/wire_address.h"
#include "vellum/ferrule/ferrule.h"

namespace older {
namespace hk = hostkey;

namespace {

// The older edition's cache: one for all its instances, apart from the current edition's.
constinit DictionarySlots OlderCacheSlots{};

// A reference, so the atom is read when it is used. A copy made during start-up could be taken
// before the other source file has set INDEX.
const NameAtom& kIndex = hostkey::INDEX;
const NameAtom kNoWrap = KoNameGet("NOWRAP");
const char kScreenCapture[] = "Screen Capture";
constexpr std::int32_t kPrintDelay = 500;

// Looks the dictionary up in the property store without loading it. The result can be null, which
// SetDictInt tests before it writes.
PSValue* DictionaryValue(NameAtom dictionary) {
    const PSValue key(dictionary);
    return PSGet(&key);
}

}  // namespace

// ---- Dictionaries ---------------------------------------------------------------------------------

void SceneClient::LoadDictionary(NameAtom dictionary, int useCache) {
    // With the cache in use, a dictionary that already has a slot moves to the front and no
    // request goes out. Otherwise it takes the first slot and may push one out: with A, B, C, D
    // held, loading E leaves E, A, B, C and unloads D. Without the cache the load is requested on
    // each call and the slots do not learn of it.
    if (useCache != 0) {
        NameAtom evicted = 0;
        if (!TakeIntoCache(OlderCacheSlots, dictionary, &evicted)) return;
        if (evicted != 0) HostRequest(hostmsg::kUnload).Name(hk::NAME, evicted).Post(hk::AppPort, 0);
    }
    // Sent and not posted, because the readers look in the property store right after this call.
    // The unload of the evicted dictionary can wait, so it is posted.
    HostRequest(hostmsg::kLoad).Name(hk::NAME, dictionary).Send(hk::AppPort);
}

void SceneClient::UnloadDictionary(NameAtom dictionary) {
    HostRequest(hostmsg::kUnload).Name(hk::NAME, dictionary).Post(hk::AppPort, 0);
    // Without this the next cached load would take the dictionary for present and skip the
    // request.
    DropFromCache(OlderCacheSlots, dictionary);
}

const std::array<NameAtom, SceneClient::kCacheSlots>& SceneClient::DictionaryCache() {
    // The slots themselves are returned, shared by all instances. This compiles only while
    // kCacheSlots equals the size of DictionarySlots.
    return OlderCacheSlots;
}

void SceneClient::ForgetCache() {
    // Empties the slots without unloading anything at the host; the next cached load of each
    // dictionary sends its request again.
    OlderCacheSlots.fill(0);
}

std::int32_t SceneClient::GetTableRowCount(NameAtom dictionary, int load) {
    // The readers share this pattern: the load goes through the older cache first, then the
    // current edition is called with false so that it does not load the dictionary a second time
    // through its own cache.
    LoadIfAsked(dictionary, load);
    return GlobalSceneClient.GetTableRowCount(dictionary, false);
}

std::int32_t SceneClient::GetTableInt(NameAtom dictionary, NameAtom field, std::int32_t row, int load) {
    LoadIfAsked(dictionary, load);
    return GlobalSceneClient.GetTableInt(dictionary, field, row, false);
}

void SceneClient::GetTableString(char* dest, std::size_t size, NameAtom dictionary, NameAtom field,
                                 std::int32_t row, int load) {
    LoadIfAsked(dictionary, load);
    GlobalSceneClient.GetTableString(dest, size, dictionary, field, row, false);
}

const char* SceneClient::GetTableStringPtr2(NameAtom dictionary, NameAtom field, std::int32_t row, int load) {
    LoadIfAsked(dictionary, load);
    return GlobalSceneClient.GetTableStringPtr2(dictionary, field, row, false);
}

std::int32_t SceneClient::GetTableListCount(NameAtom dictionary, NameAtom field, std::int32_t row, int load) {
    LoadIfAsked(dictionary, load);
    return GlobalSceneClient.GetTableListCount(dictionary, field, row, false);
}

std::int32_t SceneClient::GetTableListInt(NameAtom dictionary, NameAtom field, std::int32_t row,
                                          std::int32_t index, int load) {
    LoadIfAsked(dictionary, load);
    return GlobalSceneClient.GetTableListInt(dictionary, field, row, index, false);
}

NameAtom SceneClient::GetTableName(NameAtom dictionary, NameAtom field, std::int32_t row, int load) {
    LoadIfAsked(dictionary, load);
    // Unlike the other readers, this one also writes: it sets the dictionary's INDEX entry to 1 on
    // each call. The load has to come first, since SetDictInt changes nothing when the dictionary
    // is not in the store.
    SetDictInt(dictionary, kIndex, 1);
    return GlobalSceneClient.GetTableName(dictionary, field, row, false);
}

NameAtom SceneClient::GetDictName(NameAtom dictionary, NameAtom key, int load) {
    LoadIfAsked(dictionary, load);
    return GlobalSceneClient.GetDictName(dictionary, key, false);
}

std::int32_t SceneClient::GetDictInt(NameAtom dictionary, NameAtom key, int load) {
    LoadIfAsked(dictionary, load);
    return GlobalSceneClient.GetDictInt(dictionary, key, false);
}

void SceneClient::GetDictString(NameAtom dictionary, NameAtom key, char* dest, std::size_t size, int load) {
    LoadIfAsked(dictionary, load);
    GlobalSceneClient.GetDictString(dictionary, key, dest, size, false);
}

std::int32_t SceneClient::GetDictListCount(NameAtom dictionary, NameAtom key, int load) {
    LoadIfAsked(dictionary, load);
    return GlobalSceneClient.GetDictListCount(dictionary, key, false);
}

NameAtom SceneClient::GetDictListName(NameAtom dictionary, NameAtom key, std::int32_t index, int load) {
    LoadIfAsked(dictionary, load);
    const PSValue* list = PSValue::Find(DictionaryValue(dictionary), PSValue(key));
    // The array test stands before the count, so a missing key or a value of another type gives 0
    // as an index out of range does. In a list of three, indexes 0 to 2 are read and 3 gives 0.
    if (!PSValue::IsArray(list) || index < 0 || index >= PSValue::GetCount(list)) return 0;
    // An element may refer to another value, so it is followed before the name is taken from it.
    return PSValue::GetName(PSValue::Deref(PSValue::GetElement(list, index)));
}

std::int32_t SceneClient::GetDictListInt(NameAtom dictionary, NameAtom key, std::int32_t index, int load) {
    LoadIfAsked(dictionary, load);
    return GlobalSceneClient.GetDictListInt(dictionary, key, index, false);
}

void SceneClient::GetDictListString(NameAtom dictionary, NameAtom key, char* dest, std::int32_t index,
                                    int load, std::size_t size) {
    LoadIfAsked(dictionary, load);
    GlobalSceneClient.GetDictListString(dictionary, key, index, dest, size, false);
}

bool SceneClient::SetDictInt(NameAtom dictionary, NameAtom key, std::int32_t value) {
    // Does not load the dictionary: a caller who has not loaded it gets false and nothing is
    // stored.
    PSValue* table = DictionaryValue(dictionary);
    if (table == nullptr) return false;
    // The cast keeps the bits of a negative number, so -1 is stored as 0xFFFFFFFF.
    return PSValue::Insert(table, PSValue(key), PSValue(kPSInteger, 1, static_cast<std::uint32_t>(value)));
}

// ---- Scenes ---------------------------------------------------------------------------------------

void SceneClient::LoadScene(NameAtom scene, std::int32_t delay) {
    // Any delay other than kSendNow first blanks, silences and pauses the present scene. With
    // kSendNow that scene is left as it is.
    if (delay != kSendNow) {
        CutToColor(kSendNow);
        StopAllSoundsInScene();
        Pause(kSendNow);
    }
    // Has to follow the block above, whose requests go to scenePort_ and are meant for the scene
    // being left. From here on the methods without a port argument address the new scene.
    scenePort_ = scene;
    HostRequest(hostmsg::kLoad).Name(hk::NAME, scene).Post(hk::AppPort, delay);
}

void SceneClient::UnloadScene(NameAtom scene, std::int32_t delay) {
    // Puts the arrow back while the scene is still there, since the request goes to its port.
    // SetCursor also unloads a sprite that served as the cursor. This and the next three calls act
    // on scenePort_, whichever scene the argument names.
    if (spriteCursorActive_ || systemCursorSet_) SetCursor(scenePort_, hk::CURSORARROW, 0);
    CutToColor(kSendNow);
    StopAllSoundsInScene();
    Pause(kSendNow);
    HostRequest(hostmsg::kUnload).Name(hk::NAME, scene).Post(hk::AppPort, delay);
}

void SceneClient::PlayScene(std::int32_t delay) {
    // The delay that means "send at once" is -1 for requests ending this way, but 0 for those
    // ending in SendAtZero, such as SetText.
    HostRequest(hostmsg::kPlay).SendAtMinusOne(scenePort_, delay);
}

void SceneClient::CutToColor(std::int32_t delay) {
    HostRequest(hostmsg::kPlay).Name(hk::ACTION, hk::CUTTOCOLOR).SendAtMinusOne(scenePort_, delay);
}

void SceneClient::Pause(std::int32_t delay) {
    HostRequest(hostmsg::kPause).SendAtMinusOne(scenePort_, delay);
}

void SceneClient::SetBackground(NameAtom port, NameAtom background) {
    HostRequest(hostmsg::kSet).Name(hk::BACKGROUND, background).Post(port, 0);
}

void SceneClient::PostLoadScene(NameAtom scene, std::int32_t delay) {
    GlobalSceneClient.PostLoadScene(scene, delay);
}

void SceneClient::PostUnloadScene(NameAtom scene, std::int32_t delay) {
    GlobalSceneClient.PostUnloadScene(scene, delay);
}

void SceneClient::SetBackgroundNow(NameAtom port, NameAtom background) {
    GlobalSceneClient.SetBackgroundNow(port, background);
}

// ---- Cursor and pointer ---------------------------------------------------------------------------

void SceneClient::SetBusyCursor(bool busy) {
    // Goes to the application port and leaves the cursor fields alone, so ResumeSpriteCursor still
    // knows which cursor the scene had.
    HostRequest(hostmsg::kCursor).Name(hk::NAME, busy ? hk::CURSORWAIT : hk::CURSORARROW).Post(hk::AppPort, 0);
}

void SceneClient::SetCursor(NameAtom port, NameAtom cursor, std::int32_t delay) {
    // A sprite in use as the cursor is unloaded before cursorName_ is overwritten, because that
    // field holds the one name it can be found by. Afterwards systemCursorSet_ is true and
    // spriteCursorActive_ is false; the two are not left true together.
    if (spriteCursorActive_) {
        UnloadSpriteInScene(cursorName_, 0);
        spriteCursorActive_ = false;
    }
    systemCursorSet_ = true;
    cursorName_ = cursor;
    HostRequest(hostmsg::kCursor).Name(hk::NAME, cursor).Post(port, delay);
}

void SceneClient::SetSpriteCursor(NameAtom port, NameAtom sprite) {
    if (!spriteCursorActive_) {
        // Hides the system cursor when no sprite cursor is in use yet. The flag is set after this
        // call: set before, it would make SetCursor unload whatever cursorName_ holds.
        SetCursor(scenePort_, hk::CURSORNULL, 0);
        spriteCursorActive_ = true;
    } else {
        // The system cursor is already hidden here, so just the previous sprite has to go.
        UnloadSpriteInScene(cursorName_, 0);
    }
    // SetCursor above has set this to true for the hidden cursor; it is cleared so that the sprite
    // counts as the cursor.
    systemCursorSet_ = false;
    // The load comes first because the following requests name the sprite. They go to scenePort_,
    // while the request to follow the pointer goes to the given port.
    LoadSpriteInScene(sprite, 0);
    SetDraggable(scenePort_, sprite, true, 0);
    SetVisibleInScene(sprite, true, 0);
    BeginDrag(port, sprite, 0, 0);
    // Stored last, since the unload above still needs the previous name.
    cursorName_ = sprite;
}

void SceneClient::SuspendSpriteCursor() {
    if (spriteCursorActive_) SetVisibleInScene(cursorName_, false, 0);
    // Posts the arrow directly. SetCursor would unload the sprite and change the fields from which
    // ResumeSpriteCursor restores the cursor.
    HostRequest(hostmsg::kCursor).Name(hk::NAME, hk::CURSORARROW).Post(scenePort_, 0);
    PauseAllSprites(scenePort_);
}

void SceneClient::ResumeSpriteCursor() {
    // Undoes SuspendSpriteCursor: the sprites run again, then the kind of cursor noted in the
    // fields returns. When neither flag is set, no cursor request is made.
    PauseNoSprites(scenePort_);
    if (spriteCursorActive_) {
        HostRequest(hostmsg::kCursor).Name(hk::NAME, hk::CURSORNULL).Post(scenePort_, 0);
        SetVisibleInScene(cursorName_, true, 0);
        // Starts the following again on scenePort_, even if SetSpriteCursor was given a different
        // port.
        BeginDrag(scenePort_, cursorName_, 0, 0);
    } else if (systemCursorSet_) {
        SetCursor(scenePort_, cursorName_, 0);
    }
}

void SceneClient::SetMousePosition(std::int32_t x, std::int32_t y) {
    HostRequest(hostmsg::kMovePointer).Long(hk::X, x).Long(hk::Y, y).Send(scenePort_);
}

void SceneClient::MoveSpriteCursor(std::int32_t x, std::int32_t y) {
    // Moves the sprite named by cursorName_ without asking whether a sprite cursor is active;
    // after SetCursor the field holds a system cursor's name. The leading :: reaches the current
    // edition's class, since the plain name means this one here.
    SpriteMove(cursorName_, x, y, ::SceneClient::kKeep).Long(scenekey::NOTIFY, 0).Post(scenePort_, 0);
}

void SceneClient::BeginDrag(NameAtom port, NameAtom sprite, std::int32_t dx, std::int32_t dy) {
    HostRequest(hostmsg::kFollowPointer).Name(hk::NAME, sprite).Long(hk::DX, dx).Long(hk::DY, dy).Post(port, 0);
}

void SceneClient::EndDrag(NameAtom port) {
    // Names no sprite: the request ends the following for the port as a whole.
    HostRequest(hostmsg::kEndFollow).Post(port, 0);
}

// ---- Sprites --------------------------------------------------------------------------------------

void SceneClient::LoadSprite(NameAtom port, NameAtom sprite, NameAtom iname) {
    // An instance name of 0 leaves INAME out of the request, as LoadSpriteIfAbsent relies on.
    HostRequest(hostmsg::kLoad).Name(hk::SPRITENAME, sprite).NameIfGiven(hk::INAME, iname).Post(port, 0);
}

void SceneClient::LoadSpriteInactive(NameAtom port, NameAtom sprite, NameAtom iname) {
    HostRequest(hostmsg::kLoad)
        .Name(hk::SPRITENAME, sprite)
        .Long(hk::ACTIVE, 0)
        .NameIfGiven(hk::INAME, iname)
        .Post(port, 0);
}

void SceneClient::LoadSpriteNow(NameAtom port, NameAtom sprite, NameAtom iname) {
    HostRequest(hostmsg::kLoad).Name(hk::SPRITENAME, sprite).NameIfGiven(hk::INAME, iname).Send(port);
}

void SceneClient::LoadSpriteAt(NameAtom port, NameAtom sprite, NameAtom iname, std::int32_t x, std::int32_t y,
                               std::int32_t z, std::int32_t delay) {
    HostRequest(hostmsg::kLoad)
        .Name(hk::SPRITENAME, sprite)
        .Long(hk::X, x)
        .Long(hk::Y, y)
        .LongUnless(hk::Z, z, 0)
        .NameIfGiven(hk::INAME, iname)
        .SendAtMinusOne(port, delay);
}

void SceneClient::LoadSpriteAtLocation(NameAtom port, NameAtom sprite, NameAtom iname, NameAtom location,
                                       std::int32_t delay) {
    GlobalSceneClient.LoadSpriteAtLocation(port, sprite, iname, location, delay);
}

void SceneClient::LoadDecalAt(NameAtom port, NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z,
                              std::int32_t delay) {
    GlobalSceneClient.LoadDecalAt(port, sprite, x, y, z, delay);
}

void SceneClient::LoadSpriteInactiveAtLocation(NameAtom port, NameAtom sprite, NameAtom iname, NameAtom location,
                                               std::int32_t delay) {
    HostRequest(hostmsg::kLoad)
        .Name(hk::SPRITENAME, sprite)
        .Name(hk::LOCATION, location)
        .Long(hk::ACTIVE, 0)
        .NameIfGiven(hk::INAME, iname)
        .Post(port, delay);
}

void SceneClient::LoadSpriteIfAbsent(NameAtom port, NameAtom sprite) {
    // Asks the host first. The load that may follow is posted, so the sprite is not there yet when
    // this method returns.
    if (GlobalSceneClient.IsSpriteLoaded(port, sprite)) return;
    LoadSprite(port, sprite, 0);
}

void SceneClient::UnloadSprite(NameAtom port, NameAtom sprite, std::int32_t delay) {
    // Sprites are taken out with kRemove in this class, while kUnload serves dictionaries and
    // scenes.
    HostRequest(hostmsg::kRemove).Name(hk::NAME, sprite).SendAtMinusOne(port, delay);
}

void SceneClient::UnloadSpriteNow(NameAtom port, NameAtom sprite) {
    HostRequest(hostmsg::kRemove).Name(hk::NAME, sprite).Send(port);
}

void SceneClient::UnloadAllSprites(NameAtom port) {
    // The flag takes the place of a NAME, so one request covers all sprites of the port.
    HostRequest(hostmsg::kRemove).Long(hk::ALLSPRITES, 1).Send(port);
}

NameAtom SceneClient::GetFx(NameAtom port, NameAtom sprite) {
    return EDictGetName(&SpriteQuery(port, sprite).record(), hk::FX);
}

EDict* SceneClient::GetSpriteData(NameAtom sprite) {
    return EDictGetDict(&SpriteQuery(scenePort_, sprite).record(), hk::PMDATA);
}

void SceneClient::SetSpriteData(NameAtom sprite, const EDict* record) {
    HostRequest(hostmsg::kSet).Name(hk::NAME, sprite).Dict(hk::PMDATA, record).Send(scenePort_);
}

// ---- Effects and properties -----------------------------------------------------------------------

void SceneClient::PlayFx(NameAtom port, std::int32_t delay, NameAtom sprite, NameAtom fx) {
    // The delay is the second argument here, before the sprite, whereas SetVisible and its
    // neighbours take it last.
    HostRequest(hostmsg::kPlay).Name(hk::NAME, sprite).Name(hk::FX, fx).Post(port, delay);
}

void SceneClient::PlayFxNow(NameAtom port, NameAtom sprite, NameAtom fx) {
    HostRequest(hostmsg::kPlay).Name(hk::NAME, sprite).Name(hk::FX, fx).Send(port);
}

void SceneClient::PlayFxAt(NameAtom port, NameAtom sprite, NameAtom fx, std::int32_t x, std::int32_t y,
                           std::int32_t z) {
    GlobalSceneClient.PlayFxAt(port, sprite, fx, x, y, z);
}

void SceneClient::PlayFxAtLocation(NameAtom port, NameAtom sprite, NameAtom fx, NameAtom location) {
    GlobalSceneClient.PlayFxAtLocation(port, sprite, fx, location);
}

void SceneClient::PlayFxAndVectorMove(NameAtom port, NameAtom sprite, NameAtom fx, std::int32_t x,
                                      std::int32_t y, std::int32_t repeat) {
    GlobalSceneClient.PlayFxAndVectorMove(port, sprite, fx, x, y, repeat);
}

void SceneClient::SetVisible(NameAtom port, NameAtom sprite, bool visible, std::int32_t delay) {
    HostRequest(hostmsg::kSet).Name(hk::NAME, sprite).Flag(hk::VISIBLE, visible).Post(port, delay);
}

void SceneClient::SetVisibleNow(NameAtom port, NameAtom sprite, bool visible) {
    // Sent, so it takes effect before the call returns and overtakes requests posted earlier. A
    // mix of this and SetVisible on one sprite can therefore end in the state of the earlier call.
    HostRequest(hostmsg::kSet).Name(hk::NAME, sprite).Flag(hk::VISIBLE, visible).Send(port);
}

void SceneClient::SetInteractive(NameAtom port, NameAtom sprite, bool interactive, std::int32_t delay) {
    HostRequest(hostmsg::kSet).Name(hk::NAME, sprite).Flag(hk::INTERACTIVE, interactive).Post(port, delay);
}

void SceneClient::SetInteractiveNow(NameAtom port, NameAtom sprite, bool interactive) {
    GlobalSceneClient.SetInteractiveNow(port, sprite, interactive, 0);
}

void SceneClient::SetCollidable(NameAtom port, NameAtom sprite, bool collidable, std::int32_t delay) {
    GlobalSceneClient.SetCollidable(port, sprite, collidable, delay);
}

void SceneClient::SetDraggable(NameAtom port, NameAtom sprite, bool draggable, std::int32_t delay) {
    HostRequest(hostmsg::kSet).Name(hk::NAME, sprite).Flag(hk::DRAGGABLE, draggable).Post(port, delay);
}

void SceneClient::SetZ(NameAtom port, NameAtom sprite, std::int32_t z) {
    HostRequest(hostmsg::kSet).Name(hk::NAME, sprite).Long(hk::Z, z).Post(port, 0);
}

void SceneClient::SetCollidableNow(NameAtom port, NameAtom sprite, bool collidable) {
    HostRequest(hostmsg::kSet).Name(hk::NAME, sprite).Flag(hk::COLLIDABLE, collidable).Send(port);
}

void SceneClient::PauseAllSprites(NameAtom port) {
    // ALLSPRITES 1 pauses and 0 in PauseNoSprites releases, both with the same message. Pause
    // leaves the key out and so addresses the scene itself.
    HostRequest(hostmsg::kPause).Long(hk::ALLSPRITES, 1).Post(port, 0);
}

void SceneClient::PauseNoSprites(NameAtom port) {
    HostRequest(hostmsg::kPause).Long(hk::ALLSPRITES, 0).Post(port, 0);
}

void SceneClient::MoveSprite(NameAtom port, NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z) {
    // SpriteMove builds the same record for this method and MoveSpriteNow; the two differ in
    // posting or sending it.
    SpriteMove(sprite, x, y, z).Post(port, 0);
}

void SceneClient::MoveSpriteNow(NameAtom port, NameAtom sprite, std::int32_t x, std::int32_t y, std::int32_t z) {
    SpriteMove(sprite, x, y, z).Send(port);
}

void SceneClient::MoveSpriteToLocation(NameAtom port, NameAtom sprite, NameAtom location) {
    SpriteMoveToLocation(sprite, location).Post(port, 0);
}

void SceneClient::MoveSpriteToLocationAfter(NameAtom port, std::int32_t delay, NameAtom sprite,
                                            NameAtom location) {
    // As in PlayFx, the delay comes before the sprite in the argument list.
    SpriteMoveToLocation(sprite, location).Post(port, delay);
}

void SceneClient::MoveSpriteToLocationNow(NameAtom port, NameAtom sprite, NameAtom location) {
    SpriteMoveToLocation(sprite, location).Send(port);
}

// ---- Sounds and text ------------------------------------------------------------------------------

void SceneClient::StopSound(NameAtom port, NameAtom sound) {
    HostRequest(hostmsg::kStopSound).Name(hk::SOUND, sound).Post(port, 0);
}

void SceneClient::StopAllSounds(NameAtom port) {
    // Sent, unlike StopSound, so LoadScene and UnloadScene have the sounds stopped before they go
    // on.
    HostRequest(hostmsg::kStopSound).Long(hk::ALLSOUNDS, 1).Send(port);
}

void SceneClient::PlayMidiFile(const char* file, NameAtom name, bool loop) {
    // This and the volume methods below hand over to the current edition's client, so both
    // editions act on the same music and the same volumes.
    GlobalSceneClient.PlayMidiFile(file, name, loop);
}
void SceneClient::StopMidi(NameAtom name) {
    GlobalSceneClient.StopMidi(name);
}
void SceneClient::SetMidiVolume(std::int32_t volume) {
    GlobalSceneClient.SetMidiVolume(volume);
}
std::int32_t SceneClient::GetMidiVolume() {
    return GlobalSceneClient.GetMidiVolume();
}
void SceneClient::SetSoundVolume(std::int32_t volume) {
    GlobalSceneClient.SetSoundVolume(volume);
}
std::int32_t SceneClient::GetSoundVolume() {
    return GlobalSceneClient.GetSoundVolume();
}

void SceneClient::CreateTextSprite(NameAtom port, NameAtom sprite, const char* text, const char* fontName,
                                   std::int32_t size, std::int32_t r, std::int32_t g, std::int32_t b) {
    GlobalSceneClient.CreateTextSprite(port, sprite, text, fontName, size, r, g, b);
}

void SceneClient::CreateBlackTextSprite(NameAtom port, NameAtom sprite, const char* text, std::int32_t size,
                                        const char* fontName) {
    // The size comes before the font name here, the other way round from CreateTextSprite.
    GlobalSceneClient.CreateBlackTextSprite(port, sprite, text, size, fontName);
}

void SceneClient::SetTextAndSize(NameAtom port, NameAtom sprite, std::int32_t size, const char* text,
                                 std::int32_t delay) {
    GlobalSceneClient.SetTextAndSize(port, sprite, size, text, delay);
}

void SceneClient::SetText(NameAtom port, NameAtom sprite, const char* text, std::int32_t delay) {
    // A delay of 0 sends the text at once; another value posts it.
    HostRequest(hostmsg::kSet).Name(hk::NAME, sprite).Text(hk::TEXT, text).SendAtZero(port, delay);
}

void SceneClient::SetTextAndColor(NameAtom port, NameAtom sprite, const char* text, std::int32_t r, std::int32_t g,
                                  std::int32_t b) {
    GlobalSceneClient.SetTextAndColor(port, sprite, text, r, g, b);
}

void SceneClient::ColorTextAtIndex(NameAtom port, NameAtom sprite, std::int32_t index, std::int32_t delay,
                                   std::int32_t r, std::int32_t g, std::int32_t b) {
    GlobalSceneClient.ColorTextAtIndex(port, sprite, index, delay, r, g, b);
}

void SceneClient::ColorSentence(NameAtom port, NameAtom sprite, std::int32_t sentence, std::int32_t delay,
                                std::int32_t r, std::int32_t g, std::int32_t b) {
    GlobalSceneClient.ColorSentence(port, sprite, sentence, delay, r, g, b);
}

void SceneClient::ResetTextColorAtIndex(NameAtom port, NameAtom sprite, std::int32_t index, std::int32_t delay) {
    GlobalSceneClient.ResetTextColorAtIndex(port, sprite, index, delay);
}

void SceneClient::ColorLine(NameAtom port, NameAtom sprite, std::int32_t line, std::int32_t delay, std::int32_t r,
                            std::int32_t g, std::int32_t b) {
    HostRequest(hostmsg::kSet)
        .Name(hk::NAME, sprite)
        .Long(hk::FG_RED, r)
        .Long(hk::FG_GREEN, g)
        .Long(hk::FG_BLUE, b)
        .LongUnless(scenekey::LINE, line, -1)
        .SendAtZero(port, delay);
}

void SceneClient::SetNoWrap(NameAtom port, NameAtom sprite) {
    // Sent at once, so text set after this call meets the new setting.
    HostRequest(hostmsg::kSet).Name(hk::NAME, sprite).Long(kNoWrap, 1).Send(port);
}

void SceneClient::SetTextAndLineHeight(NameAtom sprite, const char* text, std::int32_t lineHeight) {
    HostRequest(hostmsg::kSet)
        .Name(hk::NAME, sprite)
        .Text(hk::TEXT, text)
        .Long(hk::LINEHEIGHT, lineHeight)
        .Send(scenePort_);
}

void SceneClient::SetFont(NameAtom sprite, const char* fontName, std::int32_t size, NameAtom style) {
    HostRequest(hostmsg::kSet)
        .Name(hk::NAME, sprite)
        .Long(hk::FONTSIZE, size)
        .Text(hk::FONTNAME, fontName)
        .Name(scenekey::FONTSTYLE, style)
        .Send(scenePort_);
}

// ---- Application ----------------------------------------------------------------------------------

void SceneClient::PrintScreen() {
    // Posted with kPrintDelay, so nothing has been printed when this returns and the scene must
    // stay loaded until then. PrintRect sends the same keys plus the rectangle.
    HostRequest(hostmsg::kPrint)
        .Long(hk::SCALE, 1)
        .Long(hk::LANDSCAPE, 1)
        .Text(hk::JOBNAME, kScreenCapture)
        .Post(scenePort_, kPrintDelay);
}

void SceneClient::PrintRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    HostRequest(hostmsg::kPrint)
        .Long(hk::X, x)
        .Long(hk::Y, y)
        .Long(hk::WIDTH, width)
        .Long(hk::HEIGHT, height)
        .Long(hk::SCALE, 1)
        .Long(hk::LANDSCAPE, 1)
        .Text(hk::JOBNAME, kScreenCapture)
        .Post(scenePort_, kPrintDelay);
}

void SceneClient::SendApp30012() {
    GlobalSceneClient.SendApp30012();
}

void SceneClient::FormatDate(std::int32_t date, char* buffer, std::size_t capacity) {
    GlobalSceneClient.FormatDate(date, buffer, capacity);
}

void SceneClient::Log(NameAtom category, const char* text) {
    GlobalSceneClient.Log(category, text);
}

void SceneClient::SendNamedMessage(NameAtom port, NameAtom message, std::int32_t delay) {
    GlobalSceneClient.SendNamedMessage(port, message, delay);
}

void SceneClient::QuitApplication() {
    // Posted, so the code that asks to quit runs to its end before the host acts on it.
    HostRequest(hostmsg::kClose).Post(hk::AppPort, 0);
}

void SceneClient::Print(NameAtom port, bool portrait) {
    HostRequest request(hostmsg::kPrint);
    // Writes exactly one of the two orientation keys. Unlike PrintScreen it goes to the given port
    // and gives no job name.
    request.Long(portrait ? hk::PORTRAIT : hk::LANDSCAPE, 1).Long(hk::SCALE, 1).Post(port, kPrintDelay);
}

void SceneClient::SendMessage(EDict* record, NameAtom port, std::uint16_t message, std::int32_t delay) {
    if (record == nullptr) return;
    // A message of 0 keeps the one already in the record, so a prepared record can be passed on
    // unchanged.
    if (message != 0) EDictSetMsg(record, message);
    // Here 0 means at once and any other value is handed to the host as the delay of a post. A
    // null record is ignored before this point.
    if (delay == 0) {
        VlPortSend(port, record);
    } else {
        VlPortPost(port, record, delay);
    }
}

}  // namespace older
