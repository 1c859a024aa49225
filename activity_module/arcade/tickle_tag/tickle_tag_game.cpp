/*
 * Runs the maze game from scene start to exit as a chain of messages. OnMessage takes the host's
 * messages and the game's own posted ones, and passes messages to play_ while the shared playing
 * flag is set. Scene start builds the first maze and a start key sets playing. A collision or a
 * cleared maze ends it again, and the end of a spoken clip or of the cut effect then posts the
 * message that brings the next turn or maze. The playing flag and visitCount live in the state
 * shared with TickleTagPlay; the lives, the intro flag and the ticker belong to the game.
 */
#include "arcade/tickle_tag/tickle_tag_game.h"

#include <algorithm>

#include "arcade/tickle_tag/tickle_tag_names.h"
#include "framework/scene/framework_links.h"
#include "framework/scene/framework_services.h"
#include "framework/scene/game_scene.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "framework/shell/main_scene.h"
#include "framework/ui/toolbar.h"
#include "framework/ui/toolbar_names.h"
#include "learning/score_client.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/key_codes.h"

namespace tickle_tag {

namespace {

namespace tn = tickle_names;
namespace hk = hostkey;

// Bound by reference, so the atoms are read when used and not copied during static initialisation,
// whose order across source files is not fixed.
const NameAtom& kSpUsGoBack = toolbar_names::SpUsGoBack;
const NameAtom& kSpUsHelp = toolbar_names::SpUsHelp;

SceneClient& Client() {
    return GlobalSceneClient;
}

// The unique name of the substitute back button, made once.
NameAtom SubstituteBackName() {
    static const NameAtom name = KoNameGetUnique();
    return name;
}

// Space only starts play, while an arrow also serves as the first direction once the message
// reaches TickleTagPlay::OnKey.
bool StartsPlay(std::int32_t key) {
    return key == kLeftKey || key == kRightKey || key == kUpKey || key == kDownKey || key == kSpaceKey;
}

}  // namespace

// The ticker exists from kStart to kEnd, so a call outside that span does nothing. It is reset
// first, so that the new reminder takes the place of the one before.
void TickleTagGame::ArmTicker(std::int32_t seconds, NameAtom name) {
    if (ticker_ == nullptr) return;
    ticker_->Reset();
    ticker_->Arm(seconds, name, 0);
}

// ---- Messages ---------------------------------------------------------------------------------------

bool TickleTagGame::OnMessage(EDict* msg) {
    TickleState& state = TheTickleState();
    const std::uint16_t message = EDictGetMsg(msg);
    switch (message) {
        case hostmsg::kStart:
            OnSceneStart();
            return true;
        case hostmsg::kStopRequest:
            GlobalScoreClient.SetRecordLong(tn::KEY_COUNT, 0, 0);
            return true;
        case hostmsg::kEnd:
            GlobalScoreClient.StopScore();
            ticker_.reset();
            state.playing = false;
            return true;
        case hostmsg::kKeyDown:
            OnKey(msg);
            return true;
        case hostmsg::kButtonUp:
            if (GetTalkingSprite() == 0) play_.dialog().SayNoMouse();
            play_.dialog().ShowKeyBox(true);
            Client().SetVisibleNowInScene(play_.dialog().keyBoxSprite(), true, 0);
            return true;
        case hostmsg::kEffectEvent:
            if (EDictGetName(msg, hk::NAME) == tn::SpVsCutSpot) {
                // The cut sprites go at 800 but the next maze is asked for at 500, so the old maze
                // is still covered when it is replaced.
                Client().SetVisibleInScene(tn::SpVsCutSpot, false, 800);
                Client().SetVisibleInScene(tn::SpVsCutBG, false, 800);
                PostToScene(tn::msgNextGame, 500);
                GlobalScoreClient.CheckProblem(true, false);
            }
            return true;
        case hostmsg::kFinished:
            // OnSoundDone looks for the intro and the closing clips; play_ looks at the same
            // message for the dance track that ends the music special.
            OnSoundDone(EDictGetName(msg, hk::NAME), EDictGetName(msg, hk::FX));
            if (state.playing) play_.OnMessage(msg);
            return true;
        case hostmsg::kClick:
            OnClick(EDictGetName(msg, hk::NAME));
            return true;
        case hostmsg::kKeyUp:
        case hostmsg::kMoveDone:
            if (state.playing) play_.OnMessage(msg);
            return true;
        default:
            break;
    }
    // These names are interned at run time, so they cannot be case labels and are compared one by
    // one.
    if (message == tn::msgStartPlaying) {
        StartPlaying();
    } else if (message == tn::msgCollision) {
        // CheckCollisions may post this more than once for a single meeting. LoseLife clears
        // playing, so only the first one costs a life; msgLevelClear is guarded in the same way.
        if (state.playing) LoseLife();
    } else if (message == tn::msgContinueGame) {
        ContinueGame();
    } else if (message == tn::msgLevelClear) {
        if (state.playing) OnLevelClear();
    } else if (message == tn::msgLaughSpot) {
        ShowLaughSpot();
    } else if (message == tn::msgNextGame) {
        if (GameScene* scene = CurrentScene()) scene->Scheduler().Clear(false);
        NextGame(problems_.NextProblem());
    } else if (message == names::msgTimeOut) {
        // The time-out carries the name the ticker was armed with, and that name is also the clip
        // to say.
        const NameAtom name = EDictGetName(msg, hk::NAME);
        if (name == names::NoMouse || name == tn::NoFeathers) ::Say(tn::SndVsInGame, name, 0, GameScene::kSayWhenQuiet);
    } else if (state.playing) {
        return play_.OnMessage(msg);
    } else {
        return false;
    }
    return true;
}

// The order matters: Setup reads the round to choose the intro, and SetupMaze plays an effect on
// the lives icons that Setup loads. With a TICKLE_START of 2 the game begins at round 3.
void TickleTagGame::OnSceneStart() {
    ticker_ = std::make_unique<SecondsTicker>();
    TheToolbar.Init(true, 0);
    GlobalScoreClient.SetLevelRound(1, GlobalScoreClient.GetRecordLong(tn::TICKLE_START, 0) + 1);
    problems_.Start();
    Setup();
    SetupMaze(problems_.NextProblem());
    Client().PlayScene(SceneClient::kSendNow);
}

// A start key counts only while the dialog shows something. It cuts a running intro short, closes
// the key box and sends the enemies off 500 later.
void TickleTagGame::OnKey(EDict* msg) {
    TickleState& state = TheTickleState();
    const std::int32_t key = EDictGetLong(msg, hk::KEY);
    if (play_.dialog().state() != RestartDialog::kNothingShown && StartsPlay(key)) {
        if (intro_) {
            Client().StopSoundInScene(tn::SndVsIntros, SceneClient::kSendNow);
            intro_ = false;
        }
        play_.dialog().ShowKeyBox(false);
        StartFidget(tn::SndVsAmbient, 0, true);
        PostToScene(tn::msgStartEnemyWalk, 500);
        // A mouse button can bring up the key box in the middle of play. Starting again then would
        // post a second series of specials and encouragements under the same game number.
        if (!state.playing) StartPlaying();
    }
    // The key that started play goes on to play_ as well, so an arrow moves the player with the
    // same press.
    if (state.playing) play_.OnMessage(msg);
}

void TickleTagGame::OnSoundDone(NameAtom sprite, NameAtom fx) {
    TickleState& state = TheTickleState();
    // When OnKey has cut the intro short, intro_ is already false and this branch is passed over.
    if (sprite == tn::SndVsIntros && intro_) {
        intro_ = false;
        ArmTicker(5, names::NoMouse);
        if (play_.dialog().state() != RestartDialog::kNothingShown) {
            Client().SetVisibleNowInScene(play_.dialog().keyBoxSprite(), true, 0);
        } else if (!state.playing) {
            PostToScene(tn::msgStartPlaying, 0);
        }
        return;
    }
    if (fx == names::GameOver[0] || fx == names::GameOver[1] || fx == names::GameOver[2] || fx == names::GameOver[3]) {
        LeaveToPoster();
    } else if (fx == tn::LoseTurn1 || fx == tn::LoseTurn2) {
        PostToScene(tn::msgContinueGame, 100);
    } else if (fx == tn::ClearMaze) {
        // A maze without enemies ends here; one with enemies ends in the kEffectEvent case
        // instead. Each path reports the solved problem once.
        PostToScene(tn::msgNextGame, 400);
        GlobalScoreClient.CheckProblem(true, false);
    }
}

// On a first visit the substitute takes the first click: it speaks, stops reacting at once and
// gives way to the real button after 2000, so leaving needs another click. On later visits
// substituteBack_ is 0, and the test for 0 keeps a nameless click from matching it.
void TickleTagGame::OnClick(NameAtom sprite) {
    if (sprite == kSpUsGoBack) {
        LeaveToPoster();
    } else if (sprite != 0 && sprite == substituteBack_) {
        ::Say(tn::SndVsInGame, tn::BeforeFive, 0, GameScene::kSayInterrupt);
        Client().SetInteractiveNowInScene(substituteBack_, false, 0);
        Client().SetVisibleInScene(substituteBack_, false, 2000);
        Client().SetVisibleInScene(kSpUsGoBack, true, 2000);
    }
}

// ---- The course of the game --------------------------------------------------------------------------

void TickleTagGame::Setup() {
    TickleState& state = TheTickleState();
    NamePool& pool = Client().GetNamePool();
    const std::int32_t xs[2] = {140, 155};
    for (std::size_t i = 0; i < 2; ++i) {
        livesIcons_[i] = pool.Alloc(tn::ScVsTickleTag);
        Client().LoadSpriteNowInScene(tn::SpVsLives, livesIcons_[i]);
        Client().MoveSpriteNowInScene(livesIcons_[i], xs[i], 460, SceneClient::kKeep);
    }
    lives_ = 2;
    for (NameAtom sound : {tn::SndVsFx, tn::SndVsInGame, tn::SndVsIntros}) Client().LoadSpriteInactiveNowInScene(sound, 0);
    state.visitCount = GlobalScoreClient.GetRecordLong(names::VISIT_CNT, 0);
    // The same limit guards the new-user clips in PlaceSpecial. The count only rises after this
    // point, so those clips are not asked for when the sound was left out here.
    if (state.visitCount < 4) Client().LoadSpriteInactiveNowInScene(tn::SndVsNewUser, 0);
    NameAtom intro = names::Intro;
    if (state.visitCount == 0) {
        substituteBack_ = SubstituteBackName();
        Client().LoadSpriteNowInScene(kSpUsGoBack, substituteBack_);
        Client().SetVisibleNowInScene(kSpUsGoBack, false, 0);
    } else if (GlobalScoreClient.GetRound() == 2) {
        intro = tn::Intro2;
    } else {
        static const NameAtom* const kIntros[] = {&tn::Intro3, &tn::Intro4, &tn::Intro5};
        // For example, a visitCount of 4 gives 4 % 3 = 1 and so Intro4.
        intro = *kIntros[state.visitCount % 3];
    }
    SayQueued(tn::SndVsIntros, intro, 0);
    intro_ = true;
    Client().LoadSpriteInactiveNowInScene(tn::SpVsCutSpot, 0);
    Client().LoadSpriteNowInScene(tn::SpVsCutBG);
}

void TickleTagGame::SetupMaze(NameAtom dictionary) {
    // Any index above 4 makes EnemyStep search a new path, so 9 marks each stored path as used up.
    TheTickleState().pathIndex.fill(9);
    for (NameAtom icon : livesIcons_) Client().PlayFxInScene(SceneClient::kSendNow, icon, names::Still);
    lives_ = 2;
    // The grid must stand before play_.Setup, which places walkers on it and flood-fills it.
    grid_.Build(Client().GetDictName(dictionary, tn::LAYOUT, true));
    play_.Setup(dictionary);
    play_.dialog().SetKeyBox(tn::SpVsLegend, tn::SndVsKeyBox);
    Client().SetInteractiveNowInScene(kSpUsHelp, false, 0);
    Client().SetInteractiveNowInScene(TheToolbar.LevelButton(), false, 0);
    Client().SetVisibleNowInScene(tn::SpVsLegend, false, 0);
}

// The posts carry the game number, and play_ drops them when the number has changed by the time
// they arrive. Encouragements are posted only for a maze with enemies.
void TickleTagGame::StartPlaying() {
    TheTickleState().playing = true;
    ArmTicker(10, tn::NoFeathers);
    PostToSceneWithIndex(tn::msgDoSpecial, play_.gameNumber(), 5000);
    if (play_.walkerCount() > 1) PostToSceneWithIndex(tn::msgMelFeed, play_.gameNumber(), 15000);
}

// lives_ counts the spares. From 2, the first loss gives 1 and animates icon 1, the second gives 0
// and animates icon 0, and the third gives -1 and ends the game. The end of the clip said here
// leads on to ContinueGame or LeaveToPoster.
void TickleTagGame::LoseLife() {
    TickleState& state = TheTickleState();
    state.playing = false;
    --lives_;
    StopFidget();
    play_.TakeBackSpecial();
    if (lives_ >= 0) {
        Client().PlayFxInScene(SceneClient::kSendNow, livesIcons_[static_cast<std::size_t>(lives_)], names::Anim);
        ::Say(tn::SndVsInGame, lives_ > 0 ? tn::LoseTurn1 : tn::LoseTurn2, 1000, GameScene::kSayOnce);
        return;
    }
    Client().LoadSpriteInactiveNowInScene(tn::SndVsPostGame, 0);
    ::Say(tn::SndVsPostGame, names::GameOver[static_cast<std::size_t>(state.visitCount % 4)], 1000, GameScene::kSayOnce);
    const std::int32_t start = GlobalScoreClient.GetRecordLong(tn::TICKLE_START, 0);
    // The stored start never falls. Ending in round 7 gives 7 / 2 - 1 = 2, so the next game begins
    // at round 3; round 1 gives -1 and the old value stays.
    GlobalScoreClient.SetRecordLong(tn::TICKLE_START, std::max(start, GlobalScoreClient.GetRound() / 2 - 1), 0);
    ++state.visitCount;
    GlobalScoreClient.SetRecordLong(names::VISIT_CNT, state.visitCount, 0);
}

// Feathers already collected stay collected, since only the walkers go back. Play resumes with the
// next start key, not here.
void TickleTagGame::ContinueGame() {
    play_.ResetWalkers();
    play_.dialog().ShowKeyBox(true);
    Client().SetVisibleNowInScene(tn::SpVsLegend, false, 0);
    ArmTicker(8, names::NoMouse);
    play_.NextGameNumber();
}

// With enemies in the maze the laugh spot follows; without them the ClearMaze clip closes the maze
// by itself.
void TickleTagGame::OnLevelClear() {
    TickleState& state = TheTickleState();
    play_.StopAllAndLaugh();
    StopFidget();
    state.playing = false;
    if (play_.walkerCount() <= 1) {
        ::Say(tn::SndVsInGame, tn::ClearMaze, 500, GameScene::kSayOnce);
    } else {
        PostToScene(tn::msgLaughSpot, 1000);
    }
}

void TickleTagGame::ShowLaughSpot() {
    // A clip still being spoken is stopped so that it does not run over the laugh.
    if (NameAtom talker = GetTalkingSprite()) Client().StopSoundInScene(talker, SceneClient::kSendNow);
    Client().SetVisibleNowInScene(tn::SpVsCutSpot, true, 0);
    Client().SetVisibleNowInScene(tn::SpVsCutBG, true, 0);
    static const NameAtom* const kLaughs[] = {&tn::Laugh1, &tn::Laugh2, &tn::Laugh3, &tn::Laugh4, &tn::Laugh};
    Client().PlayFxInScene(SceneClient::kSendNow, tn::SpVsCutSpot, *kLaughs[TheTickleState().visitCount % 5]);
}

// The old walkers and items are cleared before the new grid is built and filled. lives_ is left
// alone, so lost lives carry over from maze to maze.
void TickleTagGame::NextGame(NameAtom dictionary) {
    TickleState& state = TheTickleState();
    state.pathIndex.fill(9);
    ++state.visitCount;
    GlobalScoreClient.SetRecordLong(names::VISIT_CNT, state.visitCount, 0);
    grid_.Reset();
    play_.Clear();
    grid_.Build(Client().GetDictName(dictionary, tn::LAYOUT, true));
    play_.Setup(dictionary);
    play_.dialog().ShowKeyBox(true);
    Client().SetVisibleNowInScene(tn::SpVsLegend, false, 0);
    ArmTicker(8, names::NoMouse);
    play_.NextGameNumber();
}

void TickleTagGame::LeaveToPoster() {
    // Cleared first, so that messages arriving during the exit no longer reach play_.
    TheTickleState().playing = false;
    Client().PauseAll(SceneClient::kSendNow);
    Client().CutToColor(SceneClient::kSendNow);
    Client().UnloadScene(tn::ScVsTickleTag, SceneClient::kSendNow);
    if (TheMainScene) TheMainScene->DropPending();
    if (PersonalSpaceLink* space = Links().personalSpace) space->OpenHub(8);
}

}  // namespace tickle_tag
