/*
 * Routes a scene's incoming messages in three steps: host events first, then an open problem
 * chooser, then the module's own messages. Speech is a small state machine: Say applies the mode,
 * Talk starts a clip or parks it in a one-place queue, and OnSoundDone frees the talker and starts
 * the parked clip. The sound matrix keeps itself going, with each step posting the next. Pointer
 * position, matrix settings and the fidget sprite live in TheModule, so they outlast a single
 * scene object.
 */
#include "framework/scene/game_scene.h"

#include <algorithm>

#include "framework/scene/framework_links.h"
#include "framework/scene/framework_services.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "wire/ports/key_codes.h"

const NameAtom msgSndMatrix = KoNameGet("msgSndMatrix");
const NameAtom msgGoToLost = KoNameGet("msgGoToLost");

namespace {

const NameAtom kTalk = KoNameGet("Talk");

// A speech that waited starts this long after the one before it ended.
constexpr std::uint32_t kQueuedTalkDelayMs = 500;
// The module-wide switch that a scene's dataChooserEnabled copies: the debug chooser is off.
constexpr bool kDataChooserSwitch = false;

// Keys a scene that follows the key rule may start with.
constexpr std::int32_t kMaxKeysOutsideMaze = 4;

std::int32_t AsDelay(std::uint32_t delay) {
    return static_cast<std::int32_t>(delay);
}

}  // namespace

// Registers before a derived constructor runs, so services called from there already act on this
// scene. A scene that wants the sound matrix has to start it after this constructor.
GameScene::GameScene(NameAtom name) : name_(name), dataChooserEnabled_(kDataChooserSwitch) {
    GlobalSceneClient.GetNamePool().FreeAllOf(0);
    TheModule.activeGameScene = this;
    TheModule.soundMatrixOn = false;
}

GameScene::~GameScene() {
    // When the next scene is built before this one dies, the pointer already names the new scene
    // and must be left alone.
    if (TheModule.activeGameScene == this) TheModule.activeGameScene = nullptr;
}

bool GameScene::OnMessage(EDict* msg) {
    FrameworkLinks& links = Links();
    const NameAtom message = EDictGetMsg(msg);
    switch (message) {
        case hostmsg::kPointerPosition:
            TheModule.mouseX = EDictGetLong(msg, hostkey::X);
            TheModule.mouseY = EDictGetLong(msg, hostkey::Y);
            if (cursorShown_) {
                GlobalSceneClient.MoveSpriteForcedNowInScene(cursorSprite_, TheModule.mouseX,
                                                             TheModule.mouseY, SceneClient::kKeep);
            }
            break;
        case hostmsg::kActivate:
            SetPausedNow(EDictGetLong(msg, hostkey::ACTIVE) == 0);
            break;
        case hostmsg::kKeyDown:
            if (EDictGetLong(msg, hostkey::KEY) == kPauseKey) SetPaused(!IsPaused());
            break;
        case hostmsg::kButtonUp:
        case hostmsg::kClick:
            buttonDown_ = false;
            break;
        case hostmsg::kButtonDown:
            buttonDown_ = true;
            break;
        case hostmsg::kEffectEvent:
            if (links.toolbar != nullptr) links.toolbar->OnSpriteEvent(EDictGetName(msg, hostkey::NAME));
            break;
        case hostmsg::kStart:
            // Clamps downwards only: 7 keys become 4, while 3 stay 3.
            if (UsesKeyRule() && links.toolbar != nullptr &&
                links.toolbar->GetKeyCount() > kMaxKeysOutsideMaze) {
                links.toolbar->SetKeyCount(kMaxKeysOutsideMaze);
            }
            break;
        case hostmsg::kFinished:
            OnSoundDone(msg);
            break;
        case hostmsg::kTick:
            if (links.secondsTicker != nullptr) links.secondsTicker->OnTick(msg);
            break;
        case hostmsg::kEnd:
            if (links.scoreClient != nullptr) links.scoreClient->StopScoring();
            break;
        default:
            break;
    }

    if (problems_.IsChooserOpen()) problems_.OnChooserKey(msg);
    // These names are looked up at run time, so they cannot be case labels in the switch above.
    if (message == msgSndMatrix) {
        PlaySoundMatrixStep(msg);
    } else if (message == msgGoToLost) {
        if (links.toolbar != nullptr) links.toolbar->GoToLost();
    } else if (message == names::msgLevelMastered) {
        if (links.toolbar != nullptr) links.toolbar->UpdateLevelSprite();
    }
    return true;
}

// Plays an entry other than the one just played, then asks for the next step after a random pause
// (a host post: it does not wait for a pause of the game). With one entry that entry plays again;
// with none the matrix does nothing.
void GameScene::PlaySoundMatrixStep(const EDict* msg) {
    // Returning without a post breaks the chain, which is how a stopped matrix ends.
    if (!TheModule.soundMatrixOn) return;
    const std::int32_t count = std::min<std::int32_t>(TheModule.soundMatrixCount,
                                                      static_cast<std::int32_t>(names::AnimFrames.size()));
    if (count <= 0) return;
    const NameAtom last = EDictGetName(msg, hostkey::NAME);
    std::int32_t i = ModuleRandom() % count;
    // Steps past the previous entry: with count 3, last at index 1 and a draw of 1, i becomes 2.
    // The step limit ends the search when count is 1 and no other entry exists.
    for (std::int32_t steps = 0; steps < count && names::AnimFrames[i] == last; ++steps) i = (i + 1) % count;
    const NameAtom entry = names::AnimFrames[i];
    GlobalSceneClient.PlayFxInScene(0, TheModule.soundMatrixSprite, entry);

    GlobalSceneClient.PostToOwnPortWithName(msgSndMatrix, entry, SoundMatrixPause());
}

void GameScene::ShowCursorSprite(bool show) {
    GlobalSceneClient.SetVisibleInScene(cursorSprite_, show, 0);
    cursorShown_ = show;
}

bool GameScene::SaidBefore(NameAtom sprite, NameAtom clip) const {
    // Looks only at the first playedOnceCount_ entries; those behind are left over from before the
    // count started again.
    return std::any_of(playedOnce_.begin(), playedOnce_.begin() + playedOnceCount_,
                       [&](const SaidClip& said) { return said.sprite == sprite && said.clip == clip; });
}

void GameScene::Say(NameAtom sprite, NameAtom clip, std::uint32_t delay, std::int32_t mode) {
    switch (mode) {
        case kSayOnce:
            if (SaidBefore(sprite, clip)) return;
            // The clip counts as said even if Talk only queues it. Storing at index 19 brings the
            // count to 20 and so back to 0, which forgets all the clips, this one included.
            playedOnce_[playedOnceCount_] = SaidClip{sprite, clip};
            if (++playedOnceCount_ == kPlayedOnceSize) playedOnceCount_ = 0;
            Talk(sprite, clip, delay, false);
            break;
        case kSayWhenQuiet:
            // Tested here because Talk would queue the clip instead of dropping it.
            if (talkingSprite_ == 0) Talk(sprite, clip, delay, false);
            break;
        case kSayInterrupt:
            if (talkingSprite_ != 0) {
                if (talkingSprite_ == voiceSprite_) {
                    GlobalSceneClient.PlayFxInScene(SceneClient::kSendNow, talkAnimSprite_, names::Still);
                }
                GlobalSceneClient.StopSoundInScene(talkingSprite_, SceneClient::kSendNow);
            }
            // Forcing skips the queue test, as talkingSprite_ still names the interrupted talker.
            // A speech already waiting stays queued and follows this one.
            Talk(sprite, clip, delay, true);
            break;
        default:
            break;
    }
}

void GameScene::Talk(NameAtom sprite, NameAtom clip, std::uint32_t delay, bool force) {
    if (talkingSprite_ != 0 && !force) {
        // There is one place: if B waits behind A and C arrives, C replaces B.
        queuedTalkSprite_ = sprite;
        queuedTalkClip_ = clip;
        return;
    }
    GlobalSceneClient.PlayFxInScene(AsDelay(delay), sprite, clip);
    // Set at once, not after the delay, so the scene counts as talking while the clip is still
    // pending.
    talkingSprite_ = sprite;
    talkingClip_ = clip;
    if (sprite == voiceSprite_)
        GlobalSceneClient.PlayFxInScene(SceneClient::kSendNow, talkAnimSprite_, kTalk);
}

void GameScene::OnSoundDone(EDict* msg) {
    const NameAtom sprite = EDictGetName(msg, hostkey::NAME);
    const NameAtom fx = EDictGetName(msg, hostkey::FX);
    // Both must match, so the end of another effect, or of a different clip that was interrupted,
    // does not silence the present talker.
    if (sprite == talkingSprite_ && fx == talkingClip_) {
        if (talkingSprite_ == voiceSprite_) {
            GlobalSceneClient.PlayFxInScene(SceneClient::kSendNow, talkAnimSprite_, names::Still);
        }
        // Cleared before the queued speech is started, since an unforced Talk would otherwise put
        // it straight back in the queue.
        talkingSprite_ = 0;
        talkingClip_ = 0;
        if (queuedTalkSprite_ != 0) {
            const NameAtom queuedSprite = queuedTalkSprite_;
            const NameAtom queuedClip = queuedTalkClip_;
            queuedTalkSprite_ = 0;
            queuedTalkClip_ = 0;
            Talk(queuedSprite, queuedClip, kQueuedTalkDelayMs, false);
        }
    }
    // Independent of speech: each finished fidget clip starts another until fidgeting is turned
    // off.
    if (sprite == TheModule.fidgetSprite && IsFidgeting() && EDictGetLong(msg, hostkey::END) != 0) {
        GlobalSceneClient.PlayFxInScene(SceneClient::kSendNow, TheModule.fidgetSprite, PickFidgetClip());
    }
}
