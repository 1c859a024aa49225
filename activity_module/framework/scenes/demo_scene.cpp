/*
 * Runs two scenes as small state machines: a splash scene whose behaviour follows a stage kept in
 * TheModule, and a video scene that hands over to the hub. Both pick their own host messages out
 * in OnMessage and then pass the message on to GameScene. A delayed msgAllowClick that the scene
 * posts to itself opens it to clicks, so that early ones are dropped. Flags fall before a scene
 * switch is requested, because further input can still reach the old scene while the new one is
 * pending.
 */
#include "framework/scenes/demo_scene.h"

#include <memory>
#include <utility>

#include "framework/scene/framework_services.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "framework/shell/main_scene.h"
#include "framework/shell/scene_classes.h"
#include "host/data_dictionary.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/key_codes.h"

const NameAtom msgAllowClick = KoNameGet("msgAllowClick");

namespace {

namespace hk = hostkey;

const NameAtom kSpXsMusic = KoNameGet("SpXsMusic");
const NameAtom kDDemoSpec = KoNameGet("dDemoSpec");
const NameAtom kSTARTSPLASH = KoNameGet("STARTSPLASH");
const NameAtom kENDSPLASH = KoNameGet("ENDSPLASH");
const NameAtom& kScSsGnat = scene_names::ScSsGnat;
const NameAtom kSpIntroVideo = KoNameGet("SpIntroVideo");
const NameAtom kSpIntroVideoLow = KoNameGet("SpIntroVideoLow");

// Milliseconds from the start of the scene: a click at 1000 is dropped, one at 1400 counts.
constexpr std::uint32_t kSplashClickDelay = 1300;
// Milliseconds of silence between two pieces of the end splash.
constexpr std::int32_t kMusicGap = 15000;

// The stage outlives the scene objects: the module state holds it.
demo::Stage& TheStage = TheModule.demoStage;

// The background of a splash: the name that dDemoSpec gives under `key`, as text; nothing when the
// dictionary or the entry is missing.
void ShowSplash(NameAtom key) {
    DataDictionary splashes;
    if (!OpenDataDictionary(&splashes, kDDemoSpec)) return;
    NameAtom background = 0;
    if (splashes.GetName(key, background) && background != 0) {
        if (const char* text = KoNameGetString(background)) {
            GlobalSceneClient.SetBackgroundTextNow(GlobalSceneClient.GetScenePort(), text);
        }
    }
    // Reached with or without a background, so a dictionary that was opened does not stay open
    // when its entry is missing.
    splashes.CloseIfOwned();
}

}  // namespace

namespace demo {

Stage CurrentStage() {
    return TheStage;
}

void SetStage(Stage stage) {
    TheStage = stage;
}

}  // namespace demo

// ---- ScXsDemo -------------------------------------------------------------------------------------

ScXsDemo::ScXsDemo() : GameScene(scene_names::ScXsDemo) {}

bool ScXsDemo::OnMessage(EDict* msg) {
    const std::uint16_t message = EDictGetMsg(msg);
    switch (message) {
        case hostmsg::kStart:
            OnStart();
            break;
        case hostmsg::kKeyDown:
            if (EDictGetLong(msg, hk::KEY) == kSpaceKey && splashShown_ && clickAllowed_) {
                splashShown_ = false;
                clickAllowed_ = false;
                Advance();
            }
            break;
        case hostmsg::kButtonUp:
            if (clickAllowed_ && splashShown_) {
                // This must fall before the stage moves on. Advance sets kEndSplash at once, so a
                // second release on this same scene would otherwise run the end splash's branch
                // and quit the module instead of waiting for the race.
                splashShown_ = false;
                Advance();
            }
            break;
        case hostmsg::kFinished:
            if (EDictGetName(msg, hk::NAME) == kSpXsMusic && splashShown_) OnMusicDone(EDictGetName(msg, hk::FX));
            break;
        default:
            // The atom gets its value at run time and so cannot be a case label.
            if (message == msgAllowClick) clickAllowed_ = true;
            break;
    }
    return GameScene::OnMessage(msg);
}

void ScXsDemo::OnStart() {
    GlobalSceneClient.PlayScene(SceneClient::kSendNow);
    GlobalSceneClient.LoadSpriteInScene(kSpXsMusic, 0);
    // Any stage but kStartSplash takes the end splash, kQuitting included.
    const bool start = demo::CurrentStage() == demo::Stage::kStartSplash;
    GlobalSceneClient.PlayFxInScene(100, kSpXsMusic, start ? names::Anim1 : names::Anim2);
    ShowSplash(start ? kSTARTSPLASH : kENDSPLASH);
    splashShown_ = true;
    PostToScene(msgAllowClick, kSplashClickDelay);
}

void ScXsDemo::OnMusicDone(NameAtom fx) {
    // The end of the start music does not ask for clickAllowed_, so it leads on even within the
    // first 1300 ms.
    if (demo::CurrentStage() == demo::Stage::kStartSplash) {
        // The start music's end leads on as a click would.
        splashShown_ = false;
        Advance();
        return;
    }
    // The two pieces alternate: the end splash starts with Anim2, whose end requests Anim1 after
    // 15000 ms, whose end requests Anim2 again.
    GlobalSceneClient.PlayFxInScene(kMusicGap, kSpXsMusic, fx == names::Anim1 ? names::Anim2 : names::Anim1);
}

void ScXsDemo::Advance() {
    splashShown_ = false;
    switch (demo::CurrentStage()) {
        case demo::Stage::kStartSplash:
            // Stored in the module before the switch, because the ScXsDemo that comes after the
            // race is a new object and reads the stage in its OnStart.
            demo::SetStage(demo::Stage::kEndSplash);
            SwitchToScene(kScSsGnat);
            break;
        case demo::Stage::kEndSplash:
            // With this stage set, a further Advance falls into the empty case below and sends no
            // second quit.
            demo::SetStage(demo::Stage::kQuitting);
            GlobalSceneClient.PauseAll(SceneClient::kSendNow);
            GlobalSceneClient.QuitApplication(0);
            break;
        case demo::Stage::kQuitting:
            break;
    }
}

// ---- ScIntroMovie ---------------------------------------------------------------------------------

ScIntroMovie::ScIntroMovie() : GameScene(scene_names::ScIntroMovie), video_(kSpIntroVideo) {}

bool ScIntroMovie::OnMessage(EDict* msg) {
    const std::uint16_t message = EDictGetMsg(msg);
    const NameAtom name = EDictGetName(msg, hk::NAME);
    switch (message) {
        case hostmsg::kStart:
            GlobalSceneClient.PlayScene(SceneClient::kSendNow);
            playing_ = true;
            GlobalSceneClient.LoadSpriteCentered(video_, 0);
            break;
        case hostmsg::kKeyDown:
            // The space bar does not wait for msgAllowClick; it works as soon as the scene has
            // started.
            if (EDictGetLong(msg, hk::KEY) == kSpaceKey && playing_) GoOn();
            break;
        case hostmsg::kButtonUp:
        case hostmsg::kClick:
            if (clickAllowed_) {
                clickAllowed_ = false;
                GoOn();
            }
            break;
        case hostmsg::kEffectEvent:
            if (name == kSpIntroVideo || name == kSpIntroVideoLow) GoOn();
            break;
        case hostmsg::kLoaded:
            if (name == kSpIntroVideo && playing_) {
                // Only an AOK that is present and 0 means failure; a record without AOK counts as
                // loaded.
                if (EDictHas(msg, hk::AOK) && EDictGetLong(msg, hk::AOK) == 0) {
                    GoOn();
                } else {
                    // The delay runs from the video's load, not from the scene's start, so until
                    // then a click does nothing.
                    PostToScene(msgAllowClick, 1000);
                }
            }
            break;
        default:
            if (message == msgAllowClick) clickAllowed_ = true;
            break;
    }
    return GameScene::OnMessage(msg);
}

void ScIntroMovie::GoOn() {
    // A video that fails reports 30060 with AOK 0 and then its end (30030): the hub is made once.
    if (gone_) return;
    gone_ = true;
    playing_ = false;
    GlobalSceneClient.UnloadSpriteNowInScene(video_, 0);
    SwitchToScene(scene_names::ScUsMain);
}
