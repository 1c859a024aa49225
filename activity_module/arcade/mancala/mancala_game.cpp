/*
 * Runs the Mancala scene as a chain of messages that the scene posts to itself and events that the
 * host sends back. A turn starts in NextTurn; a click or the bird's flight leads to Sow, finished
 * sprite moves drive MoveEggs step by step, and EndMove then grants another turn or checks for a
 * capture and passes the turn. The board decides the rules and changes first, and the sprites and
 * count texts follow it. state_ decides which input is accepted, so late events must find it up to
 * date. When a row is empty the homes are counted out egg by egg, and the result decides which
 * action follows.
 */
#include "arcade/mancala/mancala_game.h"

#include <algorithm>
#include <cstdio>

#include "arcade/mancala/mancala_names.h"
#include "framework/scene/framework_links.h"
#include "framework/scene/framework_services.h"
#include "framework/scene/game_scene.h"
#include "framework/scene/module_state.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "framework/ui/toolbar.h"
#include "framework/ui/toolbar_names.h"
#include "learning/score_client.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/key_codes.h"

namespace mancala {

namespace {

namespace hk = hostkey;
namespace mn = mancala_names;

NameAtom N(const char* text) {
    return KoNameGet(text);
}

// Sprites and sounds.
const NameAtom SpMsMyHome = N("SpMsMyHome");
const NameAtom SpMsOppHome = N("SpMsOppHome");
const NameAtom SndMsIntros = N("SndMsIntros");
const NameAtom SndMsInGame = N("SndMsInGame");
const NameAtom SndMsSndFX = N("SndMsSndFX");
const NameAtom SndMsPostGame = N("SndMsPostGame");
const NameAtom SndMsAmbientMatrix = N("SndMsAmbientMatrix");
const NameAtom SpMsMotherBird = N("SpMsMotherBird");
const NameAtom SpMsScoreboard = N("SpMsScoreboard");
const NameAtom TxtMsOppScore = N("TxtMsOppScore");
const NameAtom TxtMsMyScore = N("TxtMsMyScore");
const NameAtom SpMsGamesScore = N("SpMsGamesScore");
const NameAtom SpMsHashMarks = N("SpMsHashMarks");
const NameAtom TxtMsBirdNum = N("TxtMsBirdNum");
const NameAtom TxtMsQuasarNum = N("TxtMsQuasarNum");
// A reference reads the name when it is used, so it does not depend on whether the other file's
// statics were initialised before this one's.
const NameAtom& SpUsHelp = toolbar_names::SpUsHelp;
const NameAtom& SndLevelDialog = toolbar_names::SndLevelDialog;
const NameAtom& TEXT = hostkey::TEXT;

// Clips and effects.
const NameAtom& Intro3 = names::IntroClips[2];
const NameAtom& Intro4 = names::IntroClips[3];
const NameAtom Start1 = N("Start1");
const NameAtom Start2 = N("Start2");
const NameAtom Click = N("Click");
const NameAtom& Reminder = names::Reminder;
const NameAtom ClickToRestart = N("ClickToRestart");
const NameAtom Wrong = N("Wrong");
const NameAtom& Pickup = names::Pickup;
const NameAtom NotYourTurn = N("NotYourTurn");
const NameAtom YourTurn = N("YourTurn");
const NameAtom NoUserEggs = N("NoUserEggs");
const NameAtom NoBirdEggs = N("NoBirdEggs");
const NameAtom NoHilite = N("NoHilite");
const NameAtom QuasarHilite = N("QuasarHilite");
const NameAtom BirdHilite = N("BirdHilite");
const NameAtom Watching = N("Watching");
const NameAtom Thinking = N("Thinking");
const NameAtom LoseAnim = N("LoseAnim");
const NameAtom WinAnim = N("WinAnim");
const NameAtom YourFree = N("YourFree");
const NameAtom BirdFree = N("BirdFree");
const NameAtom YourLastPiece = N("YourLastPiece");
const NameAtom BirdLastPiece = N("BirdLastPiece");
const NameAtom& Encourage1 = names::Encourage1;
const NameAtom& Encourage2 = names::Encourage2;
const NameAtom Gotcha = N("Gotcha");
const NameAtom YourCapture = N("YourCapture");
const NameAtom BirdCapture = N("BirdCapture");
const NameAtom EggCapture = N("EggCapture");
const NameAtom BirdHome = N("BirdHome");
const NameAtom YourHome = N("YourHome");
const NameAtom BirdSpace = N("BirdSpace");
const NameAtom YourSpace = N("YourSpace");
const NameAtom Ending = N("Ending");
const NameAtom Tie1 = N("Tie1");
const NameAtom Tie2 = N("Tie2");
const NameAtom MasterCards = N("MasterCards");
const std::array<NameAtom, 2> kThoughts{N("Thought1"), N("Thought2")};
const std::array<NameAtom, kColumns> kFlights{N("Position1F"), N("Position2F"), N("Position3F"),
                                              N("Position4F"), N("Position5F"), N("Position6F")};
const std::array<NameAtom, kColumns> kReturns{N("Position1B"), N("Position2B"), N("Position3B"),
                                              N("Position4B"), N("Position5B"), N("Position6B")};
// Copies names defined above, so it must stay below them: statics within one file are initialised
// in the order they are written.
const std::array<NameAtom, 4> kFidgets{LoseAnim, Thinking, Watching, WinAnim};

// Geometry.
constexpr std::int32_t kLift = 90;
constexpr std::int32_t kMovingDepth = 21;
constexpr std::int32_t kRestingDepth = 22;
constexpr std::int32_t kScoreboardDepth = 19;
constexpr std::int32_t kScoreboardX = 144;
constexpr std::int32_t kScoreboardWidth = 340;
// Indexed by side: the eggs of side 0 are laid out at 271 and those of side 1 at 163.
constexpr std::array<std::int32_t, kSides> kScoreboardY{271, 163};
constexpr std::uint32_t kEggSoundGap = 200;
constexpr std::uint32_t kHomeMoveDelay = 600;
constexpr std::int32_t kKeysForTheMaze = 5;
// Hash marks show up to this many games of each side; beyond, a number.
constexpr std::int32_t kBirdMarks = 9;
constexpr std::int32_t kPlayerMarks = 6;

// The game's module-wide state: it outlives the scenes.
struct ModuleWide {
    bool playerWonLast = false;
    // Counts clicks on empty pits; Sow gives its reminder only when this stands at exactly 3,
    // which is at the fourth such click.
    std::int32_t emptyPitClicks = 0;
    // Free turns of both sides together. While it is below 3, EndMove explains each free turn, and
    // CheckCapture picks its speech by the same count.
    std::int32_t freeTurns = 0;
    std::int32_t turnChanges = 0;
    std::int32_t lostGames = 0;
    std::int32_t postGameAction = MancalaGame::kNoAction;
    // Set once the result of a count has been shown, so that a further scoring message does not
    // show it again. The first message of each side's count clears it.
    bool scoring = false;
    BirdMemory bird;
};
ModuleWide Wide;

SceneClient& Client() {
    return GlobalSceneClient;
}

std::int32_t Random(std::int32_t range) {
    return ModuleRandom() % range;
}

void PlayNow(NameAtom sprite, NameAtom fx) {
    Client().PlayFxInScene(SceneClient::kSendNow, sprite, fx);
}

// The text of a number, kept until the host has it (texts are sent).
void SetNumber(NameAtom sprite, std::int32_t value) {
    // Sixteen characters hold any 32-bit number: the longest, -2147483648, takes eleven and the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%i", static_cast<int>(value));
    Client().SetTextInScene(sprite, text, 0);
}

std::int32_t KeyCount() {
    return TheToolbar.GetKeyCount();
}

}  // namespace

// Puts back the start values of everything that outlives a scene, among them the bird's memory, so
// its first decisions are strategic again and its thoughts can be spoken once more.
void ResetMancalaModuleState() {
    Wide = ModuleWide{};
}

MancalaGame::MancalaGame(GameScene* scene) : scene_(scene) {
    homes_[0] = PitSprite{SpMsMyHome, 0, 55, 261};
    homes_[1] = PitSprite{SpMsOppHome, 0, 574, 268};
    const std::int32_t rows = Client().GetTableRowCount(mn::dMsLayout, true);
    // Stops at whichever ends first, the twelve pits or the table. Pits without a row keep their
    // initial values.
    for (std::int32_t r = 0; r < kPits && r < rows; ++r) {
        PitSprite& pit = pits_[static_cast<std::size_t>(r)];
        pit.sprite = Client().GetTableName(mn::dMsLayout, hk::NAME, r, false);
        pit.countText = Client().GetTableName(mn::dMsLayout, TEXT, r, false);
        pit.x = static_cast<std::int16_t>(Client().GetTableInt(mn::dMsLayout, names::XLOC, r, false));
        pit.y = static_cast<std::int16_t>(Client().GetTableInt(mn::dMsLayout, names::YLOC, r, false));
    }
}

MancalaGame::~MancalaGame() = default;

std::int32_t MancalaGame::EggOfInstance(NameAtom instance) const {
    // A name of 0 stands for no instance and must not match an egg whose sprite was never given
    // one.
    if (instance == 0) return -1;
    for (std::int32_t egg = 0; egg < board_.eggsInUse(); ++egg) {
        if (eggs_[static_cast<std::size_t>(egg)].instance == instance) return egg;
    }
    return -1;
}

// ---- Messages -------------------------------------------------------------------------------------

void MancalaGame::Dispatch(EDict* msg) {
    const std::uint16_t message = EDictGetMsg(msg);
    switch (message) {
        case hostmsg::kStart:
            OnSceneStart();
            return;
        case hostmsg::kEnd:
            // The game-scene base stops scoring.
            ticker_.reset();
            return;
        case hostmsg::kKeylessEvent:
            OnPostGameAction();
            return;
        case hostmsg::kKeyDown:
            OnKey(EDictGetLong(msg, hk::KEY));
            return;
        case hostmsg::kButtonUp:
            OnButtonUp();
            return;
        case hostmsg::kEffectEvent:
            if (EDictGetName(msg, hk::NAME) == SpMsMotherBird) OnBirdEffect(EDictGetName(msg, hk::FX));
            return;
        case hostmsg::kFinished:
            OnSoundDone(EDictGetName(msg, hk::NAME), EDictGetName(msg, hk::FX));
            return;
        case hostmsg::kClick:
            OnClick(EDictGetName(msg, hk::NAME));
            return;
        case hostmsg::kMoveDone:
            OnMoveDone(msg);
            return;
        default:
            break;
    }
    if (message == mn::msgRestart) {
        // Clearing comes first because it takes state_ out of kGameOver; in that state NextTurn,
        // called from NewGame, would return at once.
        ClearScoreboard();
        NewGame(eggsPerPit_);
    } else if (message == mn::msgRestartGame) {
        scene_->Problems().RestartScoring();
        const NameAtom settings = scene_->Problems().NextProblem();
        (void)settings;
        // Takes over the next problem's settings without the intro that Start would play. The
        // posted restart then lays the eggs again and opens the first turn.
        Reload(scene_->Problems().GetMasterDict(), scene_->Problems().GetMasterIdx());
        PostToScene(mn::msgRestart, 0);
    } else if (message == msgDataSelected) {
        scene_->Problems().NextProblem();
        Start(scene_->Problems().GetMasterDict(), scene_->Problems().GetMasterIdx());
    } else if (message == mn::msgNextPlayer) {
        OnNextPlayer();
    } else if (message == mn::msgFreeTurn) {
        NextTurn();
    } else if (message == mn::msgFinishPick) {
        const bool freeTurn = freeTurn_;
        // Cleared before EndMove runs, so that the flag of this move cannot be taken for the next
        // one's.
        freeTurn_ = false;
        EndMove(freeTurn);
    } else if (message == mn::msgStartScoring) {
        StartScoring();
    } else if (message == mn::msgContinueScoring) {
        ContinueScoring();
    } else if (message == mn::msgDoAI) {
        OnDoAI();
    } else if (message == mn::msgMotherFidget) {
        OnMotherFidget();
    } else if (message == names::msgTimeOut) {
        OnTimeOut(msg);
    }
}

void MancalaGame::OnSceneStart() {
    ticker_ = std::make_unique<SecondsTicker>();
    Client().PlayScene(SceneClient::kSendNow);
    scene_->Problems().Start();
    // With the chooser open nothing is set up yet: the game starts when msgDataSelected arrives,
    // by the same two calls as in the other branch.
    if (scene_->DataChooserEnabled()) {
        scene_->Problems().OpenChooser();
    } else {
        scene_->Problems().NextProblem();
        Start(scene_->Problems().GetMasterDict(), scene_->Problems().GetMasterIdx());
    }
    Client().ListenToMouse(true);
    TheToolbar.Init(true, 0);
    // Help stays off during the intro; Begin turns it on again.
    Client().SetInteractiveNowInScene(SpUsHelp, false, 0);
}

void MancalaGame::OnKey(std::int32_t key) {
    if (key != kSpaceKey) return;
    if (state_ == kGameOver) {
        // Leaving kGameOver at once makes a second press of the space key do nothing while the
        // restart is on its way.
        state_ = kIdle;
        PostToScene(mn::msgRestart, 2000);
    } else if (intro_) {
        Client().StopSoundInScene(SndMsIntros, SceneClient::kSendNow);
        Begin();
    }
}

// A button release while the player is to move and nobody speaks brings the idle prompt at once. A
// release during the bird's spoken thought cuts that clip short; pendingThought_ stays set,
// because OnSoundDone needs it to recognise the clip and send the bird to its pit.
void MancalaGame::OnButtonUp() {
    if (state_ == kPlayersTurn && GetTalkingSprite() == 0) {
        SayInGame(names::Idle, 0);
        FlashPlayersPits(true);
        ArmTicker(12, names::Idle);
    }
    if (pendingThought_ != kNoThought && GetTalkingClip() == kThoughts[static_cast<std::size_t>(pendingThought_)]) {
        Client().StopSoundInScene(GetTalkingSprite(), SceneClient::kSendNow);
    }
}

void MancalaGame::OnClick(NameAtom sprite) {
    // The game is paused under an open help page: its pits take no clicks.
    if (HelpPagesLink* help = Links().helpPages; help != nullptr && help->IsOpen()) return;
    // Sow leaves kPlayersTurn as soon as eggs are picked up, so further clicks are ignored until
    // the player's next turn.
    if (state_ != kPlayersTurn || sprite == 0) return;
    for (std::int32_t column = 0; column < kColumns; ++column) {
        if (sprite == Pit(1, column).sprite) {
            ShowNoCursorSpot(5);
            Sow(1, column);
            return;
        }
        if (sprite == Pit(0, column).sprite) {
            Say(SndMsInGame, Wrong, 100, GameScene::kSayWhenQuiet);
            ArmTicker(5, names::Idle);
            return;
        }
    }
}

// Finished clips carry the game forward. The end of the intro starts play, the end of a thought
// sends the bird to the pit it chose, and the closing clips lead out of the game. The start clips
// use the same sprite as the intro, and intro_ being false by then keeps them from starting play a
// second time.
void MancalaGame::OnSoundDone(NameAtom sprite, NameAtom fx) {
    if (sprite == SndMsIntros && intro_) {
        Begin();
    } else if (sprite == SndMsInGame && pendingThought_ != kNoThought &&
               fx == kThoughts[static_cast<std::size_t>(pendingThought_)]) {
        pendingThought_ = kNoThought;
        if (state_ == kBirdsTurn && thoughtPit_ >= 0) PlayNow(SpMsMotherBird, kFlights[static_cast<std::size_t>(thoughtPit_)]);
    } else if (sprite == SndMsPostGame && (fx == MasterCards || fx == Tie2)) {
        PostToScene(msgGoToLost, 500);
    } else if (sprite == SndLevelDialog && KeyCount() > 4) {
        PostToScene(msgGoToLost, 500);
    }
}

// The bird's pit is sown here, when the host reports the flight's effect event, and not when the
// pit is chosen. Effects that are not flights fall through the loop. The state is checked because
// the turn may have ended during the flight.
void MancalaGame::OnBirdEffect(NameAtom fx) {
    for (std::int32_t column = 0; column < kColumns; ++column) {
        if (fx != kFlights[static_cast<std::size_t>(column)]) continue;
        PlayNow(SpMsMotherBird, kReturns[static_cast<std::size_t>(column)]);
        if (state_ == kBirdsTurn) Sow(side_, column);
        return;
    }
}

void MancalaGame::OnTimeOut(const EDict* msg) {
    const NameAtom name = EDictGetName(msg, hk::NAME);
    const std::int32_t seconds = EDictGetLong(msg, hk::X);
    // A reminder never talks over another clip: it is put off by its own length and tried again.
    if (GetTalkingSprite() != 0) {
        ArmTicker(seconds, name);
        return;
    }
    if (name == names::Idle) {
        SayInGame(names::Idle, 0);
        FlashPlayersPits(true);
        // Idle and Reminder arm each other, 12 and then 40 seconds apart, so the prompts go on
        // while the player does nothing. Click and ClickToRestart are said once and arm nothing.
        ArmTicker(12, Reminder);
    } else if (name == Click) {
        SayInGame(Click, 0);
        FlashPlayersPits(false);
    } else if (name == ClickToRestart) {
        SayQueued(SndMsPostGame, ClickToRestart, 0);
    } else if (name == Reminder) {
        SayInGame(Reminder, 0);
        Client().PlayFxInScene(1000, SpUsHelp, names::flash);
        ArmTicker(40, names::Idle);
    }
}

void MancalaGame::OnPostGameAction() {
    const std::int32_t action = Wide.postGameAction;
    // Taken and cleared before it is acted on, so a second event finds no action and does not
    // restart the game twice.
    Wide.postGameAction = kNoAction;
    if (action == kRestartGame) {
        PostToScene(mn::msgRestart, 0);
    } else if (action == kNextProblem) {
        PostToScene(mn::msgRestartGame, 0);
    }
}

// ---- Setting up and turns -------------------------------------------------------------------------

void MancalaGame::ReadSettings(NameAtom settings, std::int32_t row) {
    if (settings == 0) return;
    if (Client().HasTableField(settings, mn::NUMEGGS, row)) {
        eggsPerPit_ = MancalaBoard::HoldEggsPerPit(Client().GetTableInt(settings, mn::NUMEGGS, row, true));
    }
    if (Client().HasTableField(settings, mn::MOVESPEED, row)) {
        const std::int32_t speed = Client().GetTableInt(settings, mn::MOVESPEED, row, true);
        if (speed > 0) moveSpeed_ = speed;
    }
    if (Client().HasTableField(settings, mn::INTEL, row)) {
        skill_ = std::clamp(Client().GetTableInt(settings, mn::INTEL, row, true), 0, 100);
    }
}

void MancalaGame::Start(NameAtom settings, std::int32_t row) {
    ShowNoCursorSpot(4);
    ReadSettings(settings, row);
    Setup();
    PlaceEggs(eggsPerPit_);
}

void MancalaGame::Reload(NameAtom settings, std::int32_t row) {
    ReadSettings(settings, row);
    PlaceEggs(eggsPerPit_);
}

// Loads the sprites and sounds and chooses the intro clip. ShowGamesWon draws no marks until Begin
// has given the hash marks their names. intro_ is set last and keeps Begin waiting for the end of
// the clip or the space key.
void MancalaGame::Setup() {
    for (const PitSprite& pit : pits_) {
        if (pit.sprite != 0) Client().LoadSpriteNowInScene(pit.sprite);
        if (pit.countText != 0) Client().LoadSpriteNowInScene(pit.countText);
    }
    for (const PitSprite& home : homes_) Client().LoadSpriteNowInScene(home.sprite);
    ShowGamesWon();
    for (NameAtom sound : {SndMsIntros, SndMsInGame, SndMsPostGame, SndMsSndFX, SndMsAmbientMatrix}) {
        Client().LoadSpriteInactiveNowInScene(sound, 0);
    }
    ScoreClientLink* score = Links().scoreClient;
    visitCount_ = score != nullptr ? score->GetRecordLong(names::VISIT_CNT, 0) : 0;
    NameAtom intro = names::Intro;
    // A first visit, or a missing score client, keeps the full intro. Later visits hear one of two
    // others, or the clip of the new level if the level has changed; that flag is used up here.
    // The clamp to 1 to 5 keeps the index within 0 to 4.
    if (visitCount_ != 0) {
        if (!TheModule.levelChanged) {
            intro = Random(2) == 0 ? Intro3 : Intro4;
        } else {
            TheModule.levelChanged = false;
            const std::int32_t level = std::clamp(score != nullptr ? score->GetLevel() : 1, 1, 5);
            intro = names::NewLevel[static_cast<std::size_t>(level - 1)];
        }
    }
    SayQueued(SndMsIntros, intro, 0);
    Client().SetInteractiveNowInScene(SpUsHelp, false, 0);
    intro_ = true;
}

void MancalaGame::PlaceEggs(std::int32_t eggsPerPit) {
    // Must come before Fill: it goes by the old number of eggs in use, and a smaller new board
    // would leave some of the old sprites loaded.
    UnloadEggs();
    board_.Fill(eggsPerPit);
    // Read back because the board may have held the request to its limits: a request for 15 gives
    // 10, and the count texts must show that.
    eggsPerPit_ = board_.eggsPerPit();
    for (std::int32_t egg = 0; egg < board_.eggsInUse(); ++egg) LoadEgg(egg);
    for (std::int32_t egg = 0; egg < board_.eggsInUse(); ++egg) {
        const EggPlace& place = board_.Egg(egg);
        PutEggInPit(place.row, place.column, egg, false);
    }
    for (const PitSprite& pit : pits_) {
        if (pit.countText != 0) SetNumber(pit.countText, eggsPerPit_);
    }
}

// Lays out a given position in place of the usual equal pits. As in PlaceEggs, the old sprites go
// first, the board changes next and the new sprites are placed from what the board reports, so
// eggs it left out get no sprite.
void MancalaGame::Arrange(const std::int32_t (&pits)[kSides][kColumns], const std::int32_t (&homes)[kSides]) {
    UnloadEggs();
    board_.Arrange(pits, homes);
    for (std::int32_t egg = 0; egg < board_.eggsInUse(); ++egg) {
        LoadEgg(egg);
        const EggPlace& place = board_.Egg(egg);
        if (place.column == kInHome) {
            const PitSprite& home = homes_[static_cast<std::size_t>(place.row)];
            MoveEgg(egg, home.x, home.y, false);
        } else {
            PutEggInPit(place.row, place.column, egg, false);
        }
    }
    for (std::int32_t row = 0; row < kSides; ++row) {
        for (std::int32_t column = 0; column < kColumns; ++column) SetNumber(Pit(row, column).countText, board_.PitCount(row, column));
    }
}

void MancalaGame::LoadEgg(std::int32_t egg) {
    EggSprite& sprite = eggs_[static_cast<std::size_t>(egg)];
    const std::int32_t pictures = Client().GetTableRowCount(mn::dMsEggDef, true);
    // The check keeps Random from dividing by zero when the table has no rows.
    sprite.picture = pictures > 0 ? Client().GetTableName(mn::dMsEggDef, hk::NAME, Random(pictures), false) : 0;
    // An instance name is made once and used again in later games, since UnloadEggs unloads the
    // sprite but keeps the name.
    if (sprite.instance == 0) sprite.instance = KoNameGetUnique();
    sprite.state = kAtRest;
    if (sprite.picture != 0) Client().LoadSpriteNowInScene(sprite.picture, sprite.instance);
}

void MancalaGame::UnloadEggs() {
    for (std::int32_t egg = 0; egg < board_.eggsInUse(); ++egg) {
        EggSprite& sprite = eggs_[static_cast<std::size_t>(egg)];
        if (sprite.instance != 0) Client().UnloadSpriteNowInScene(sprite.instance, 0);
        sprite.state = kAtRest;
    }
    // Without this, a move still gliding when the board is cleared could go on to its next step
    // with the old picks.
    playing_ = false;
}

void MancalaGame::Begin() {
    // Cleared first, so that neither the space key nor the end of the intro clip can start play
    // again.
    intro_ = false;
    NamePool& pool = Client().GetNamePool();
    const std::array<std::int32_t, 2> markX{84, 150};
    for (std::size_t i = 0; i < hashMarks_.size(); ++i) {
        // The names are allocated only once and kept; later calls load the marks under the same
        // names.
        if (hashMarks_[i] == 0) hashMarks_[i] = pool.Alloc(scene_->Name());
        Client().LoadSpriteNowInScene(SpMsHashMarks, hashMarks_[i]);
        Client().MoveSpriteNowInScene(hashMarks_[i], markX[i], 87, SceneClient::kKeep);
    }
    StartSoundMatrix(SndMsAmbientMatrix, 5, 3000, 7000);
    SayQueued(SndMsIntros, Start1, 500);
    Client().SetInteractiveInScene(SpUsHelp, true, 600);
    for (std::int32_t column = 0; column < kColumns; ++column) {
        // The six flashes run from column 0 at 2000 to column 5 at 3250.
        Client().PlayFxInScene(2000 + 250 * column, Pit(1, column).sprite, names::Flash);
    }
    NextTurn();
    // Comes after NextTurn, which arms a 13-second idle reminder of its own when the player is to
    // move.
    ArmTicker(9, Click);
}

void MancalaGame::NewGame(std::int32_t eggsPerPit) {
    // The loser of the last game starts. A tie counts as won by the player here, so the bird
    // starts after one, and before any game has ended the player does.
    side_ = Wide.playerWonLast ? 0 : 1;
    PlaceEggs(eggsPerPit);
    NextTurn();
    if (side_ == 1) {
        Say(SndMsIntros, Start1, 1000, GameScene::kSayOnce);
        ArmTicker(9, Click);
    } else {
        Say(SndMsIntros, Start2, 1000, GameScene::kSayOnce);
    }
}

// Starts a turn for side_, whether it has just changed or moves again after a free turn. The end
// of the game is checked before anything is announced, so neither side is asked to move from an
// empty row. state_ is what later lets the click or the bird's flight through to Sow.
void MancalaGame::NextTurn() {
    if (state_ == kGameOver) return;
    if (CheckGameOver()) return;
    if (side_ == 1) {
        RemoveNoCursorSpot();
        PostToScene(mn::msgMotherFidget, static_cast<std::uint32_t>(4000 + Random(3000)));
        PlayNow(SpMsMotherBird, Watching);
        state_ = kPlayersTurn;
        PlayNow(SpMsGamesScore, QuasarHilite);
        ArmTicker(13, names::Idle);
    } else {
        ShowNoCursorSpot(5);
        PlayNow(SpMsMotherBird, Thinking);
        // The choice is only posted here; OnDoAI checks again that the bird is still to move when
        // the message arrives.
        PostToScene(mn::msgDoAI, 1500);
        state_ = kBirdsTurn;
        PlayNow(SpMsGamesScore, BirdHilite);
    }
}

// The board sends the remaining eggs home in one call and lists them; the sprites then travel by
// themselves. Returns true once the game is over, which makes NextTurn stop.
bool MancalaGame::CheckGameOver() {
    std::array<std::int32_t, kEggTable> moved{};
    std::int32_t count = 0;
    const std::int32_t empty = board_.EndIfSideEmpty(moved.data(), &count);
    if (empty < 0) return false;
    for (std::int32_t i = 0; i < count; ++i) {
        // The board has the egg home already; its sprite follows.
        const std::int32_t egg = moved[static_cast<std::size_t>(i)];
        PutEggInHome(board_.Egg(egg).row, egg);
    }
    for (std::int32_t column = 0; column < kColumns; ++column) {
        // Eggs that land in a home do not touch the pit texts, so those of the emptied row are set
        // to 0 here.
        SetNumber(Pit(1 - empty, column).countText, 0);
    }
    SayInGame(empty == 1 ? NoUserEggs : NoBirdEggs, 10);
    // Only provisional: the side whose row ran out need not have the most eggs, and StartScoring
    // decides again from the homes.
    winner_ = empty;
    state_ = kGameOver;
    PostToScene(mn::msgStartScoring, 5000);
    PlayNow(SpMsGamesScore, NoHilite);
    return true;
}

void MancalaGame::OnNextPlayer() {
    side_ = 1 - side_;
    NextTurn();
    // NextTurn may have found the game over, and then no turn is announced.
    if (state_ == kGameOver) return;
    // Every fourth change of turn is spoken, beginning with the first: at counts 0, 4, 8 and so
    // on.
    if (Wide.turnChanges % 4 == 0) SayQueued(SndMsInGame, side_ == 0 ? NotYourTurn : YourTurn, 0);
    ++Wide.turnChanges;
}

// Starts a move for side_. An empty pit changes nothing on the board and leaves the turn open.
// Otherwise the board records all picks at once, and MoveEggs plays them from step -2 while state_
// holds off further input.
void MancalaGame::Sow(std::int32_t row, std::int32_t column) {
    PlayNow(SndMsSndFX, Pickup);
    if (board_.PitCount(row, column) == 0) {
        if (Wide.emptyPitClicks == 3) {
            SayInGame(Reminder, 0);
            ArmTicker(10, names::Idle);
        }
        ++Wide.emptyPitClicks;
        return;
    }
    DisarmTicker();
    state_ = kEggsMoving;
    const NameAtom talking = GetTalkingClip();
    if (talking == NotYourTurn || talking == YourTurn) Client().StopSoundInScene(SndMsInGame, SceneClient::kSendNow);
    bool freeTurn = false;
    board_.Sow(side_, row, column, &freeTurn);
    // The count text of the sown pit follows its eggs into the player's hand.
    SetNumber(Pit(row, column).countText, 0);
    freeTurn_ = freeTurn;
    playing_ = true;
    MoveEggs(-2);
}

void MancalaGame::EndMove(bool freeTurn) {
    const bool players = side_ == 1;
    if (freeTurn) {
        PlayNow(SndMsSndFX, players ? YourFree : BirdFree);
        ++Wide.freeTurns;
        if (Wide.freeTurns < 3) {
            SayQueued(SndMsInGame, players ? YourLastPiece : BirdLastPiece, 100);
        } else if (Random(100) < 50 && players) {
            Say(SndMsInGame, Random(2) == 0 ? Encourage1 : Encourage2, 100, GameScene::kSayOnce);
        }
        // The same side moves again: this message leads to NextTurn without a change of side. The
        // capture check is skipped, because the last egg lies in the home and the board's
        // last-drop fields describe another pit.
        PostToScene(mn::msgFreeTurn, 200);
        return;
    }
    CheckCapture();
}

void MancalaGame::CheckCapture() {
    std::array<std::int32_t, kEggTable> captured{};
    const std::int32_t count = board_.Capture(side_, captured.data());
    // Posted whether or not anything was captured, since this is how every move without a free
    // turn passes the turn on.
    PostToScene(mn::msgNextPlayer, 50);
    if (count == 0) return;
    for (std::int32_t i = 0; i < count; ++i) PutEggInHome(side_, captured[static_cast<std::size_t>(i)]);
    // The column is valid here: Capture returns 0 when the last pit was not empty, and that case
    // has already left.
    SetNumber(Pit(1 - side_, board_.lastDropColumn()).countText, 0);
    const bool players = side_ == 1;
    // The number of free turns so far chooses the speech. Below 3 the player is praised and the
    // bird says Gotcha; from then on the capture clip comes in 40 of 100 draws, or each time while
    // visitCount_ is 0.
    if (Wide.freeTurns < 3) {
        if (players) {
            Say(SndMsInGame, Random(2) == 0 ? Encourage1 : Encourage2, 100, GameScene::kSayOnce);
        } else {
            SayQueued(SndMsInGame, Gotcha, 100);
        }
    } else if (Random(100) < 40 || visitCount_ == 0) {
        SayQueued(SndMsInGame, players ? YourCapture : BirdCapture, 200);
    }
    PlayNow(SndMsSndFX, EggCapture);
}

// ---- The bird ---------------------------------------------------------------------------------------

void MancalaGame::OnDoAI() {
    std::int32_t thought = kNoThought;
    const std::int32_t pit = ChooseMove(board_, side_, skill_, Wide.bird, &ModuleRandom, &thought);
    // The message was posted earlier, so the turn may have changed since. A stale one must not
    // start a flight.
    if (state_ != kBirdsTurn || side_ != 0 || pit < 0) return;
    ScoreClientLink* score = Links().scoreClient;
    const std::int32_t visits = score != nullptr ? score->GetRecordLong(names::VISIT_CNT, 0) : 0;
    // kNoThought is tested first because, being -1, it would index outside the array. Each thought
    // is spoken at most once in the module's life, and none after more than three visits; in those
    // cases the bird flies at once.
    if (thought == kNoThought || Wide.bird.said[static_cast<std::size_t>(thought)] || visits > 3) {
        PlayNow(SpMsMotherBird, kFlights[static_cast<std::size_t>(pit)]);
        return;
    }
    Wide.bird.said[static_cast<std::size_t>(thought)] = true;
    PlayNow(SpMsMotherBird, Thinking);
    // With a thought to speak, the flight waits: OnSoundDone compares the finished clip with this
    // value and then flies to thoughtPit_.
    pendingThought_ = thought;
    thoughtPit_ = pit;
    Wide.bird.lastPit = pit;
    SayQueued(SndMsInGame, kThoughts[static_cast<std::size_t>(thought)], 0);
}

void MancalaGame::OnMotherFidget() {
    // The chain of fidgets ends by itself when the turn has passed to the bird; NextTurn starts
    // one again for the player.
    if (side_ != 1) return;
    PlayNow(SpMsMotherBird, kFidgets[static_cast<std::size_t>(Random(4))]);
    PostToScene(mn::msgMotherFidget, static_cast<std::uint32_t>(4000 + Random(3000)));
}

// ---- Eggs -------------------------------------------------------------------------------------------

void MancalaGame::MoveEgg(std::int32_t egg, std::int32_t x, std::int32_t y, bool animate) {
    EggSprite& sprite = eggs_[static_cast<std::size_t>(egg)];
    sprite.x = x;
    sprite.y = y;
    if (animate) {
        Client().SetZNowInScene(sprite.instance, kMovingDepth);
        Client().MoveSpriteAtSpeed(sprite.instance, x + sprite.dx, y + sprite.dy, kMovingDepth, moveSpeed_);
    } else {
        Client().MoveSpriteForcedNowInScene(sprite.instance, x + sprite.dx, y + sprite.dy, kRestingDepth);
    }
}

// Moves only the sprite; the board's count must have been changed by the caller. A fresh scatter,
// dx from -10 to 9 and dy from -20 to 19, keeps the eggs in one pit from covering each other
// exactly.
void MancalaGame::PutEggInPit(std::int32_t row, std::int32_t column, std::int32_t egg, bool animate) {
    EggSprite& sprite = eggs_[static_cast<std::size_t>(egg)];
    sprite.dx = Random(20) - 10;
    sprite.dy = Random(40) - 20;
    const PitSprite& pit = Pit(row, column);
    MoveEgg(egg, pit.x, pit.y, animate);
    // An egg put in place at once has landed already: only a timed move is awaited as a landing.
    sprite.state = animate ? kLanding : kAtRest;
}

// Sprite only, for an egg the board already has in this home. Unlike MoveEgg it stores the
// scattered place, and the move starts after kHomeMoveDelay. Marking the egg as landing makes
// OnMoveDone give it a flash and a sound on arrival.
void MancalaGame::PutEggInHome(std::int32_t side, std::int32_t egg) {
    EggSprite& sprite = eggs_[static_cast<std::size_t>(egg)];
    if (side == 1) {
        sprite.dy = Random(100) - 50;
        sprite.dx = Random(50) - 25;
    } else {
        sprite.dy = Random(120) - 60;
        sprite.dx = Random(60) - 30;
    }
    const PitSprite& home = homes_[static_cast<std::size_t>(side)];
    sprite.x = home.x + sprite.dx;
    sprite.y = home.y + sprite.dy;
    Client().SetZNowInScene(sprite.instance, kMovingDepth);
    Client().MoveSpriteAtSpeed(sprite.instance, sprite.x, sprite.y, kMovingDepth, moveSpeed_, kHomeMoveDelay);
    sprite.state = kLanding;
}

// The eggs of picks after `fromPick` move to above the destination of `destinationPick`.
void MancalaGame::MoveWaitingEggsAbove(std::int32_t fromPick, std::int32_t destinationPick) {
    // After the last drop there is no next destination and no egg left in hand.
    if (destinationPick >= board_.pickCount()) return;
    const Pick& target = board_.PickAt(destinationPick);
    const PitSprite& place = target.home >= 0 ? homes_[static_cast<std::size_t>(target.home)] : Pit(target.row, target.column);
    for (std::int32_t i = fromPick; i < board_.pickCount(); ++i) {
        MoveEgg(board_.PickAt(i).egg, place.x, place.y - kLift, true);
    }
}

// Plays one step of the recorded move. Step -2 lifts the eggs straight up, -1 carries them above
// the first destination, and step n from 0 drops pick n while the rest move above pick n + 1. With
// three picks the steps are -2, -1, 0, 1 and 2.
void MancalaGame::MoveEggs(std::int32_t step) {
    step_ = step;
    const std::int32_t picks = board_.pickCount();
    if (step == -2) {
        for (std::int32_t i = 0; i < picks; ++i) {
            const std::int32_t egg = board_.PickAt(i).egg;
            const EggSprite& sprite = eggs_[static_cast<std::size_t>(egg)];
            MoveEgg(egg, sprite.x, sprite.y - kLift, true);
        }
    } else if (step == -1) {
        MoveWaitingEggsAbove(0, 0);
    } else if (step < picks) {
        const Pick& pick = board_.PickAt(step);
        // The board takes the egg before its sprite sets off, because OnMoveDone accepts a landing
        // only from an egg that is no longer in transit.
        board_.DropPick(step);
        if (pick.home >= 0) {
            PutEggInHome(pick.home, pick.egg);
        } else {
            PutEggInPit(pick.row, pick.column, pick.egg, true);
        }
        MoveWaitingEggsAbove(step + 1, step + 1);
    }
}

void MancalaGame::OnMoveDone(const EDict* msg) {
    const std::int32_t egg = EggOfInstance(EDictGetName(msg, hk::NAME));
    if (egg < 0) return;
    // Remembered before OnEggLanded sets the egg at rest, because the end of the move is
    // recognised below by the same state.
    const bool landing = eggs_[static_cast<std::size_t>(egg)].state == kLanding;
    // An egg in transit is on its way, not arriving, whatever its state says.
    if (landing && board_.Egg(egg).row != kInTransit) OnEggLanded(egg, EDictGetTime(msg));
    if (!playing_ || board_.pickCount() == 0) return;
    const std::int32_t last = board_.pickCount() - 1;
    // The last pick's egg takes part in every step, so its arrival alone sets the pace; other eggs
    // may land without moving the sequence on.
    if (board_.PickAt(last).egg != egg) return;
    if (step_ >= last) {
        // The last drop has landed: the move is over.
        if (landing) {
            playing_ = false;
            PostToSceneWithIndex(mn::msgFinishPick, board_.PickAt(last).column, 300);
        }
        return;
    }
    MoveEggs(step_ + 1);
}

void MancalaGame::OnEggLanded(std::int32_t egg, std::uint32_t stamp) {
    EggSprite& sprite = eggs_[static_cast<std::size_t>(egg)];
    Client().SetZNowInScene(sprite.instance, kRestingDepth);
    sprite.state = kAtRest;
    // Eggs that land close together share one sound: with arrivals at 1000, 1150 and 1201, the
    // first and the third are heard. Flash and count text are not held back.
    const bool gate = stamp > lastEggSound_ + kEggSoundGap;
    if (gate) lastEggSound_ = stamp;
    const EggPlace& place = board_.Egg(egg);
    if (place.column == kInHome) {
        PlayNow(homes_[static_cast<std::size_t>(1 - place.row)].sprite, names::Flash);
        if (gate) PlayNow(SndMsSndFX, place.row == 0 ? BirdHome : YourHome);
        return;
    }
    if (gate) PlayNow(SndMsSndFX, place.row == 0 ? BirdSpace : YourSpace);
    const PitSprite& pit = Pit(place.row, place.column);
    PlayNow(pit.sprite, names::Flash);
    // The text is brought up to date on arrival, so the number grows when the egg is seen to land
    // and not when its drop begins.
    SetNumber(pit.countText, board_.PitCount(place.row, place.column));
}

// ---- Scoring and the game's end ---------------------------------------------------------------------

void MancalaGame::StartScoring() {
    for (NameAtom sprite : {SpMsScoreboard, TxtMsOppScore, TxtMsMyScore}) Client().LoadSpriteNowInScene(sprite);
    const std::int32_t p = board_.HomeCount(1);
    const std::int32_t b = board_.HomeCount(0);
    // Decided by the homes, with -1 for a tie. This has to happen before the count, which takes
    // the eggs out of the homes one by one.
    winner_ = p == b ? -1 : (p > b ? 1 : 0);
    // No eggs in either home leaves nothing to spread over the scoreboard.
    const std::int32_t most = std::max(p, b);
    // Sets the spacing so that the fuller home fits the width: 25 eggs give a step of 13, and the
    // last one stands at 144 + 24 * 13 = 456. Even all 120 eggs leave a step of 2.
    scoreStep_ = most > 0 ? kScoreboardWidth / most : 0;
    countedSide_ = 0;
    countedEggs_ = 0;
    totals_.fill(0);
    resultShown_ = false;
    SetNumber(TxtMsOppScore, 0);
    SetNumber(TxtMsMyScore, 0);
    PostToScene(mn::msgContinueScoring, 1000);
    DisarmTicker();
}

// Lays out one egg per message and posts itself again until the home of countedSide_ is empty.
// Side 0 is counted first, then side 1 from the left edge again, and then the result is shown. A
// side without eggs goes straight on to the next stage.
void MancalaGame::ContinueScoring() {
    if (countedEggs_ == 0) {
        Wide.scoring = false;
        scoreX_ = kScoreboardX;
        PlayNow(SndMsSndFX, Ending);
    }
    const std::int32_t egg = board_.TakeHomeEgg(countedSide_);
    if (egg >= 0) {
        EggSprite& sprite = eggs_[static_cast<std::size_t>(egg)];
        sprite.state = kAtRest;
        Client().MoveSpriteForcedInScene(sprite.instance, scoreX_, kScoreboardY[static_cast<std::size_t>(countedSide_)],
                                         kScoreboardDepth);
        ++totals_[static_cast<std::size_t>(countedSide_)];
        SetNumber(countedSide_ == 0 ? TxtMsOppScore : TxtMsMyScore, totals_[static_cast<std::size_t>(countedSide_)]);
        scoreX_ += scoreStep_;
        ++countedEggs_;
        PostToScene(mn::msgContinueScoring, 150);
        return;
    }
    Client().StopSoundInScene(SndMsSndFX, SceneClient::kSendNow);
    if (countedSide_ == 0) {
        countedSide_ = 1;
        countedEggs_ = 0;
        PostToScene(mn::msgContinueScoring, 1000);
    } else if (!Wide.scoring) {
        Wide.scoring = true;
        ShowResult();
    }
}

// Enters the result with the score client and prepares what follows. A tie takes the same path as
// a win by the player. The chosen action is only stored in Wide.postGameAction and is carried out
// later by OnPostGameAction.
void MancalaGame::ShowResult() {
    if (winner_ != 0) {
        GlobalScoreClient.CheckProblem(true, false);
        // The score client stops scoring itself when the round is complete.
        if (GlobalScoreClient.IsRoundComplete()) {
            if (GlobalScoreClient.IsRoundMastered()) {
                // Raised before the clip is chosen, so the new count picks one of the three
                // Mastery clips: a fourth visit plays index 1.
                ++visitCount_;
                if (ScoreClientLink* score = Links().scoreClient) score->SetRecordLong(names::VISIT_CNT, visitCount_, 0);
                const bool tie = winner_ == -1;
                if (TheToolbar.CheckCompletion() != Toolbar::kNothing) {
                    if (TheToolbar.AddKey(0) < kKeysForTheMaze) Wide.postGameAction = kNextProblem;
                } else if (TheToolbar.AddKey(0) < kKeysForTheMaze) {
                    Say(SndMsPostGame, tie ? Tie1 : names::Mastery[static_cast<std::size_t>(visitCount_ % 3)], 0,
                        GameScene::kSayInterrupt);
                    ArmTicker(13, ClickToRestart);
                    Wide.postGameAction = kNextProblem;
                } else {
                    Say(SndMsPostGame, tie ? Tie2 : MasterCards, 0, GameScene::kSayInterrupt);
                    Wide.postGameAction = kNoAction;
                }
                if (tie) ++birdGames_;
            }
        }
        PlayNow(SpMsMotherBird, LoseAnim);
        ++playerGames_;
        Wide.playerWonLast = true;
    } else {
        PlayNow(SpMsMotherBird, WinAnim);
        ++birdGames_;
        Wide.playerWonLast = false;
        Say(SndMsPostGame, names::NoMastery[static_cast<std::size_t>(Wide.lostGames % 3)], 0, GameScene::kSayInterrupt);
        ++Wide.lostGames;
        // A loss replays the same problem with the same settings, whereas kNextProblem restarts
        // scoring and fetches new ones.
        Wide.postGameAction = kRestartGame;
        ArmTicker(13, ClickToRestart);
    }
    ShowGamesWon();
}

void MancalaGame::ClearScoreboard() {
    DisarmTicker();
    // A count or a start still on its way would score a board that is no longer there.
    CancelSceneMessage(mn::msgStartScoring);
    CancelSceneMessage(mn::msgContinueScoring);
    for (NameAtom sprite : {SpMsScoreboard, TxtMsMyScore, TxtMsOppScore}) Client().UnloadSpriteNowInScene(sprite, 0);
    // Needed by the new game: NextTurn refuses to start a turn while state_ is kGameOver.
    state_ = kIdle;
}

// Shows each side's games as a frame of hash marks, indexed by the number won, or as a number once
// the frames run out: the bird's ninth game and the player's sixth are the first shown as numbers.
// A mark without a name yet is skipped.
void MancalaGame::ShowGamesWon() {
    const NameAtom playerMarks = hashMarks_[0];
    const NameAtom birdMarks = hashMarks_[1];
    if (birdMarks != 0) {
        if (birdGames_ < kBirdMarks) {
            PlayNow(birdMarks, names::AnimFrames[static_cast<std::size_t>(birdGames_)]);
        } else {
            SetNumber(TxtMsBirdNum, birdGames_);
            PlayNow(birdMarks, names::Anim1);
        }
    }
    if (playerMarks != 0) {
        if (playerGames_ < kPlayerMarks) {
            PlayNow(playerMarks, names::AnimFrames[static_cast<std::size_t>(playerGames_)]);
        } else {
            SetNumber(TxtMsQuasarNum, playerGames_);
            PlayNow(playerMarks, names::Anim1);
        }
    }
}

// ---- Speech and reminders ---------------------------------------------------------------------------

void MancalaGame::FlashPlayersPits(bool nonEmptyOnly) {
    std::int32_t delay = 1000;
    for (std::int32_t column = 0; column < kColumns; ++column) {
        if (nonEmptyOnly && board_.PitCount(1, column) == 0) continue;
        Client().PlayFxInScene(delay, Pit(1, column).sprite, names::Flash);
        // The delay grows only for pits that flash, so skipped empty pits leave no gap in the
        // sequence.
        delay += 250;
    }
}

void MancalaGame::SayInGame(NameAtom clip, std::uint32_t delay) {
    SayQueued(SndMsInGame, clip, delay);
}

void MancalaGame::ArmTicker(std::int32_t seconds, NameAtom name) {
    // There is no ticker before the scene starts or after it ends, and a late message may still
    // come here.
    if (ticker_) ticker_->Arm(seconds, name, 0);
}

void MancalaGame::DisarmTicker() {
    if (ticker_) ticker_->Disarm();
}

}  // namespace mancala
