/*
 * Turns scene messages into rounds of the clock game. The start message creates the shared ticker,
 * sets up the toolbar and starts the problems, and a round begins once a problem row is read. A
 * restart closes a whack round first, then either leaves the scene or plays the next row. The
 * ticker must exist before a round starts, because reminders armed without it are dropped.
 */
#include "arcade/clock/clock_scene.h"

#include "arcade/clock/clock_names.h"
#include "arcade/clock/clock_shared.h"
#include "framework/scene/framework_services.h"
#include "framework/ui/score_counter.h"
#include "framework/ui/toolbar.h"
#include "learning/score_client.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"

namespace clock_game {

namespace {

namespace cn = clock_names;

// From this many keys on, a restart leads to the maze instead.
constexpr std::int32_t kKeysForTheMaze = 5;

}  // namespace

ScRsClock::ScRsClock() : GameScene(cn::ScRsClock) {
    SetFidgetCount(1);
    // The names an earlier visit lent to its sprites come back for this one.
    GlobalSceneClient.GetNamePool().FreeAllOf(cn::ScRsClock);
}

ScRsClock::~ScRsClock() {
    SetFidgetCount(3);
}

bool ScRsClock::OnMessage(EDict* msg) {
    game_.OnMessage(msg);
    const NameAtom message = EDictGetMsg(msg);
    if (message == hostmsg::kStart) {
        OnStart();
    } else if (message == hostmsg::kEnd) {
        // The game has already handled the end message here, and later reminder calls find no
        // ticker and do nothing.
        Shared().ticker.reset();
    } else if (message == hostmsg::kPointerPosition) {
        // The hands follow the pointer as the scene heard it before this move.
        Shared().mouseX = EDictGetLong(msg, hostkey::X);
        Shared().mouseY = EDictGetLong(msg, hostkey::Y);
    } else if (message == msgDataSelected) {
        StartFromProblem();
    } else if (message == cn::msgRestartGame) {
        OnRestart();
    } else if (message == cn::msgStartWhack) {
        game_.StartWhack();
    }
    return GameScene::OnMessage(msg);
}

void ScRsClock::OnStart() {
    Shared().ticker = std::make_unique<SecondsTicker>();
    GlobalSceneClient.PlayScene(SceneClient::kSendNow);
    TheToolbar.Init(true, cn::SpRsBucketMeter);
    TheToolbar.ShowProgressMeter(true);
    ShowSprite(cn::SpRsBucketMeter, false);
    Problems().Start();
    // With the chooser on, the first round waits for msgDataSelected, which ends in the same
    // StartFromProblem call.
    if (DataChooserEnabled()) {
        Problems().OpenChooser();
    } else {
        StartFromProblem();
    }
    GlobalSceneClient.ListenToMouse(true);
}

void ScRsClock::StartFromProblem() {
    game_.SetUpClockers();
    Problems().NextProblem();
    game_.StartGame(Problems().GetMasterDict(), Problems().GetMasterIdx());
}

void ScRsClock::OnRestart() {
    if (game_.whackMode()) game_.EndWhack();
    TheScoreCounter.Remove();
    // Four keys still give another round; five leave. The return comes before NextProblem, so
    // leaving takes no further problem.
    if (TheToolbar.GetKeyCount() >= kKeysForTheMaze) {
        PostToScene(msgGoToLost, 100);
        return;
    }
    GlobalScoreClient.StopScore();
    Problems().RestartScoring();
    Problems().NextProblem();
    game_.RestartGame(Problems().GetMasterDict(), Problems().GetMasterIdx());
}

}  // namespace clock_game
