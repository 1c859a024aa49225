/*
 * Passes each message to the game of the current stage, then acts on the ones that change the
 * stage, and finally lets the scene handle start, end, problem choice and restart. A visit begins
 * in OnStart, which picks a problem and starts the measuring game; messages then lead on to the
 * money game and the feeding arcade. StartMeasuring stores the problem row in the shared state,
 * and both the money game and the help page read it from there, so it has to run before them.
 */
#include "arcade/woozerps/woozerps_scene.h"

#include <algorithm>

#include "arcade/woozerps/woozerps_names.h"
#include "arcade/woozerps/woozerps_shared.h"
#include "framework/scene/framework_links.h"
#include "framework/scene/framework_services.h"
#include "framework/scene_client/shared_names.h"
#include "framework/ui/score_counter.h"
#include "framework/ui/toolbar.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "learning/score_client.h"

namespace woozerps {

namespace {

namespace wn = woozerps_names;
namespace hk = hostkey;

// From this many keys on, a restart leads to the maze instead.
constexpr std::int32_t kKeysForTheMaze = 5;

// The sound sprite is loaded before the matrix that plays it is started. The pauses run from 2000
// ms up to, but not including, 5000 ms.
void StartAmbientMatrix() {
    Client().LoadSpriteInactiveNowInScene(wn::SndPsAmbientMatrix, 0);
    StartSoundMatrix(wn::SndPsAmbientMatrix, 6, 2000, 5000);
}

void ShowBucketToolbar() {
    TheToolbar.Init(true, wn::SpPsBucketMeter);
    TheToolbar.ShowProgressMeter(true);
    Client().SetVisibleNowInScene(wn::SpPsBucketMeter, false, 0);
}

}  // namespace

// The running game sees the message before the stage can change, so a start message goes to the
// game that is ending and not to the one it starts.
void WoozerpsGame::OnMessage(EDict* msg) {
    switch (stage_) {
        case kMeasuring:
            measuring_.OnMessage(msg);
            break;
        case kMoney:
            money_.OnMessage(msg);
            break;
        default:
            arcade_.OnMessage(msg);
            break;
    }
    const NameAtom message = EDictGetMsg(msg);
    if (message == hostmsg::kClick && EDictGetName(msg, hk::NAME) == wn::SpUsHelp) {
        ShowHelp();
    } else if (message == wn::msgStartMoney) {
        SetStage(kMoney);
    } else if (message == wn::msgStartFeed) {
        SetInteractive(wn::SpUsHelp, false);
        SetStage(kFeeding);
    }
}

// The help page's name comes from the problem row, under a key chosen by stage. Feeding has no
// key, so nothing is shown there; the same holds when the row has no page or no viewer is
// registered.
void WoozerpsGame::ShowHelp() {
    NameAtom key = 0;
    if (stage_ == kMeasuring) {
        static const std::array<NameAtom, kEnvironments> kKeys{wn::L_HELP, wn::W_HELP, wn::T_HELP};
        // A kind outside the table is held to its nearest end, so -1 reads L_HELP.
        key = kKeys[static_cast<std::size_t>(std::clamp(measuring_.kind(), 0, kEnvironments - 1))];
    } else if (stage_ == kMoney) {
        key = wn::M_HELP;
    }
    if (key == 0) return;
    const WoozerpsShared& shared = Shared();
    NameAtom help = 0;
    {
        // The inner block closes the settings dictionary before the help page is opened.
        SettingsRow row(shared.problemDict, shared.problemRow);
        help = row.Name(key);
    }
    if (help == 0) return;
    if (HelpPagesLink* pages = Links().helpPages) pages->Show(help);
}

// Sets the stage directly and leaves the host scene as it is, so a caller coming from another
// stage must first clear it and load the measuring sprites, as OnRestart does.
void WoozerpsGame::StartMeasuring(NameAtom dictionary, std::int32_t row) {
    WoozerpsShared& shared = Shared();
    shared.problemDict = dictionary;
    shared.problemRow = row;
    stage_ = kMeasuring;
    measuring_.Start(dictionary, row);
}

// Any value other than kMoney leads to feeding; the measuring stage is entered through
// StartMeasuring instead.
void WoozerpsGame::SetStage(std::int32_t stage) {
    const WoozerpsShared& shared = Shared();
    if (stage == kMoney) {
        // Unloading comes first, because later it would also remove the sprites loaded for the new
        // stage.
        Client().UnloadAllSpritesInScene(SceneClient::kSendNow);
        stage_ = kMoney;
        Client().CutToColor(SceneClient::kSendNow);
        Client().SetBackgroundNowInScene(wn::SpPsMoneyBG);
        money_.Start(shared.problemDict, shared.problemRow);
        TheToolbar.Init(true, wn::SpPsBucketMeter);
        Client().LoadSpriteNowInScene(wn::SpPs2Toolbar);
        TheToolbar.ShowProgressMeter(true);
        Client().SetVisibleNowInScene(wn::SpPsBucketMeter, false, 0);
        TheToolbar.SetProgress(GlobalScoreClient.GetPercentage());
        return;
    }
    stage_ = kFeeding;
    Client().UnloadAllSpritesInScene(SceneClient::kSendNow);
    Client().CutToColor(SceneClient::kSendNow);
    Client().SetBackgroundNowInScene(wn::SpPsArcadeBG);
    for (NameAtom sprite : {wn::SpPsFalls, wn::SpPs3Toolbar, wn::SpPsRailing}) Client().LoadSpriteNowInScene(sprite);
    arcade_.Start(kWoozerps);
    StopSoundMatrix();
    Client().UnloadSpriteNowInScene(wn::SndPsAmbientMatrix, 0);
    TheToolbar.Init(true, wn::SpPsBucketMeter);
    Client().SetVisibleNowInScene(wn::SpUsProgress, false, 0);
    TheToolbar.ShowProgressMeter(true);
    Client().SetVisibleNowInScene(wn::SpUsProgress, false, 0);
    TheToolbar.SetProgress(GlobalScoreClient.GetPercentage());
    Client().SetVisibleNowInScene(wn::SpUsProgressMeter, false, 0);
    // Set again now that the stage's sprites have been replaced, since the call made on
    // msgStartFeed came before that.
    SetInteractive(wn::SpUsHelp, false);
}

ScPsWoozerps::ScPsWoozerps() : GameScene(wn::ScPsWoozerps) {
    // The names an earlier visit lent to its sprites come back for this one.
    Client().GetNamePool().FreeAllOf(wn::ScPsWoozerps);
}

// The base handles every message last, and its answer is the result.
bool ScPsWoozerps::OnMessage(EDict* msg) {
    game_.OnMessage(msg);
    const NameAtom message = EDictGetMsg(msg);
    if (message == hostmsg::kStart) {
        OnStart();
    } else if (message == hostmsg::kEnd) {
        Shared().ticker.reset();
    } else if (message == msgDataSelected) {
        // Carries on where NextProblem stopped after opening the chooser.
        Problems().NextProblem();
        game_.StartMeasuring(Problems().GetMasterDict(), Problems().GetMasterIdx());
    } else if (message == wn::msgRestartGame) {
        OnRestart();
    }
    return GameScene::OnMessage(msg);
}

void ScPsWoozerps::OnStart() {
    WoozerpsShared& shared = Shared();
    // The shared state outlives the scene, so flags left by an earlier visit are cleared here.
    shared.playAgain = false;
    shared.replay = false;
    if (!shared.ticker) shared.ticker = std::make_unique<SecondsTicker>();
    Client().PlayScene(SceneClient::kSendNow);
    Client().LoadSpriteInScene(names::TxtDebug, 0);
    StartAmbientMatrix();
    Problems().Start();
    NextProblem();
    Client().ListenToMouse(true);
    ShowBucketToolbar();
}

// With the chooser on, this returns before any game has started; measuring begins when
// msgDataSelected arrives.
void ScPsWoozerps::NextProblem() {
    if (DataChooserEnabled()) {
        Problems().OpenChooser();
        return;
    }
    Problems().NextProblem();
    game_.StartMeasuring(Problems().GetMasterDict(), Problems().GetMasterIdx());
}

void ScPsWoozerps::OnRestart() {
    WoozerpsShared& shared = Shared();
    shared.replay = true;
    // Four keys still play again; five or more leave the sprites as they are and post the switch
    // to the maze after a second.
    if (TheToolbar.GetKeyCount() >= kKeysForTheMaze) {
        PostToScene(msgGoToLost, 1000);
        return;
    }
    TheScoreCounter.Remove();
    Client().UnloadAllSpritesInScene(SceneClient::kSendNow);
    // Has to follow the unloading, which would otherwise take the ambient sound sprite with it.
    StartAmbientMatrix();
    ShowBucketToolbar();
    Client().CutToColor(SceneClient::kSendNow);
    Client().SetBackgroundNowInScene(wn::SpPsMeasure);
    for (NameAtom sprite : {wn::SpPs1Toolbar, wn::SpPsBasket, wn::SpPsBasket2}) Client().LoadSpriteNowInScene(sprite);
    // Set before NextProblem, which may start the measuring game at once, and that game greets by
    // this flag.
    shared.playAgain = true;
    NextProblem();
    Client().SetInteractiveInScene(wn::SpUsHelp, true, 2000);
}

}  // namespace woozerps
