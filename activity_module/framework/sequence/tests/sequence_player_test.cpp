// The sequence player over the stand-in host's dictionary service: the request each opcode makes, the
// waits between steps, sequence dictionaries with their PLAYDICT and PLAYRAND rows, and the bounds that
// keep a sequence within 100 steps and ten depth slots.
#include "framework/sequence/sequence_player.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/scene_client/module_random.h"
#include "framework/sequence/tests/sequence_events.h"
#include "wire/edict.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "test_support/host_recorder.h"
#include "test_support/request_text.h"
#include "vellum/ferrule/ferrule_host.h"
#include "test_support/host_data_fixture.h"

namespace {

using vellum::testing::HostData;

// These atoms stand above the case table because objects in one source file are initialized in the
// order they appear; kOpcodeCases copies SpA and the others, and would get zeros if it came first.
const NameAtom pSeq = KoNameGet("pSeq");
const NameAtom pOwner = KoNameGet("pOwner");
const NameAtom SpA = KoNameGet("SpA");
const NameAtom SpB = KoNameGet("SpB");
const NameAtom SpMouth = KoNameGet("SpMouth");
const NameAtom SndHello = KoNameGet("SndHello");
const NameAtom Talk = KoNameGet("Talk");
const NameAtom Wave = KoNameGet("Wave");
const NameAtom Lips = KoNameGet("Lips");
const NameAtom Home = KoNameGet("Home");
const NameAtom msgPing = KoNameGet("msgPing");
// The same atom serves as a message number: the player posts msgResume for a DoNothing with a
// delay, and the tests hand it back as the event's 16-bit message.
const NameAtom msgResume = KoNameGet("msgResume");

// The scene's answer to a sprite query: depth 7, and a position only for SpB (loaded).
void AnswerQueries(void*, NameAtom, EDict* record) {
    // Other messages to the port leave their record as it came. The answer goes into the sent
    // record itself, where the player reads it once the send returns; a posted query could not be
    // answered this way.
    if (record->message != hostmsg::kQuerySprite) return;
    EDictSetLong(record, hostkey::Z, 7);
    // A position is what marks a sprite as loaded: LoadIfNot asks for SpA, finds no X and loads
    // it, but leaves SpB alone.
    if (EDictGetName(record, hostkey::NAME) == SpB) EDictSetLong(record, hostkey::X, 40);
}

class SequencePlayerTest : public ::testing::Test {
  protected:
    // The members are built before this body runs, so the port is served after host has done its
    // reset. Queries the player sends to pSeq from then on reach AnswerQueries.
    SequencePlayerTest() { ferrule::ServePort(pSeq, &AnswerQueries, nullptr); }
    // The player's requests; the loads of its dictionaries (whose file-name texts lived only for the
    // load) are left out.
    std::vector<std::string> Requests() const {
        std::vector<RecordedRecord> kept;
        for (const RecordedRecord& r : recorder.Requests()) {
            if (r.port != hostkey::ResPort) kept.push_back(r);
        }
        return RequestTexts(kept);
    }

    HostData host;  // first: it resets the host
    HostRecorder recorder;
    SequencePlayer player;
};

struct OpcodeCase {
    const char* label;
    SequenceOp op;
    // What the fields hold depends on the opcode: SendMessage takes the message here and the port
    // as effect, PlaySound takes a sound, and DoNothing the port for the resume.
    NameAtom sprite;
    NameAtom effect;
    // Often a delay, but a depth for SetTempDepth, the Y offset for RelativeMove (its X comes in
    // effect) and the mouth sprite's atom for PlayLipSound.
    std::int32_t parameter;
    std::vector<std::string> expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label in a failure;
// without it the struct would be shown as raw bytes.
void PrintTo(const OpcodeCase& c, std::ostream* out) {
    *out << c.label;
}

class SequenceOpcodes : public SequencePlayerTest, public ::testing::WithParamInterface<OpcodeCase> {};

TEST_P(SequenceOpcodes, OneStepMakesExactlyTheseRequests) {
    const OpcodeCase& c = GetParam();
    // Wait 0 lets the single step run inside Start. The whole list is compared, so an extra
    // request or a changed order fails as much as a missing one.
    player.AddStep(0, c.sprite, c.effect, c.op, c.parameter);
    player.Start(pSeq);
    EXPECT_EQ(Requests(), c.expected);
}

// Whether a request is sent or posted is part of each expectation: MakeInvisible with parameter 0
// posts, while InteractiveOff with 0 sends and with 9 posts. SetTempDepth has to query (30055)
// before it moves the sprite to 90, since afterwards the old depth would be gone. DoNothing at 0,
// None and CallRoutine make no request.
const OpcodeCase kOpcodeCases[] = {
    {"PlayFx", SequenceOp::PlayFx, SpA, Wave, 30, {"post pSeq 30044 delay=30 NAME=SpA FX=Wave"}},
    {"PlayFxAsync",
     SequenceOp::PlayFxAsync,
     SpA,
     Wave,
     0,
     {"post pSeq 30044 delay=0 NAME=SpA FX=Wave SOUNDASYNC=1"}},
    {"MakeVisible", SequenceOp::MakeVisible, SpA, 0, 5, {"post pSeq 30052 delay=5 NAME=SpA VISIBLE=1"}},
    {"MakeInvisible", SequenceOp::MakeInvisible, SpA, 0, 0, {"post pSeq 30052 delay=0 NAME=SpA VISIBLE=0"}},
    {"SendMessageGoesToTheEffectsPort",
     SequenceOp::SendMessage,
     msgPing,
     pOwner,
     12,
     {"post pOwner msgPing delay=12"}},
    {"PlaySound",
     SequenceOp::PlaySound,
     SndHello,
     Talk,
     0,
     {"post pSeq 30044 delay=0 NAME=SndHello FX=Talk"}},
    {"PlaySoundAsync",
     SequenceOp::PlaySoundAsync,
     SndHello,
     Talk,
     0,
     {"post pSeq 30044 delay=0 NAME=SndHello FX=Talk SOUNDASYNC=1"}},
    {"InteractiveOn",
     SequenceOp::InteractiveOn,
     SpA,
     0,
     0,
     {"post pSeq 30052 delay=0 NAME=SpA INTERACTIVE=1"}},
    {"InteractiveOffAtZeroSends",
     SequenceOp::InteractiveOff,
     SpA,
     0,
     0,
     {"send pSeq 30052 NAME=SpA INTERACTIVE=0"}},
    {"InteractiveOffWithADelayPosts",
     SequenceOp::InteractiveOff,
     SpA,
     0,
     9,
     {"post pSeq 30052 delay=9 NAME=SpA INTERACTIVE=0"}},
    {"Load", SequenceOp::Load, SpA, 0, 0, {"post pSeq 30013 delay=0 SPRITENAME=SpA"}},
    {"Unload", SequenceOp::Unload, SpA, 0, 0, {"post pSeq 30004 delay=0 NAME=SpA"}},
    {"SetTempDepthKeepsTheOldDepth",
     SequenceOp::SetTempDepth,
     SpA,
     0,
     90,
     {"send pSeq 30055 NAME=SpA", "post pSeq 30020 delay=0 NAME=SpA Z=90"}},
    {"ResetDepthWithoutSlotMovesNothing", SequenceOp::ResetDepth, SpA, 0, 0, {"send pSeq 30055 NAME=SpA"}},
    {"Move", SequenceOp::Move, SpA, Home, 0, {"post pSeq 30020 delay=0 NAME=SpA LOCATION=Home"}},
    {"StopFidget", SequenceOp::StopFidget, SpA, 0, 0, {"send PM msgStopFidget"}},
    {"DoNothingWithoutDelayRequestsNothing", SequenceOp::DoNothing, pOwner, 0, 0, {}},
    {"DoNothingWithADelayPostsTheResume",
     SequenceOp::DoNothing,
     pOwner,
     0,
     250,
     {"post pOwner msgResume delay=250"}},
    {"PlayLipSoundLoadsTheSound",
     SequenceOp::PlayLipSound,
     SndHello,
     Lips,
     SpMouth,
     {"send AppPort 30013 NAME=SndHello"}},
    {"UnloadSound", SequenceOp::UnloadSound, SndHello, 0, 0, {"post AppPort 30059 delay=0 NAME=SndHello"}},
    {"LoadBackgroundAtZeroSends", SequenceOp::LoadBackground, SpA, 0, 0, {"send pSeq 30052 BACKGROUND=SpA"}},
    {"RelativeMove",
     SequenceOp::RelativeMove,
     SpA,
     12,
     -4,
     {"post pSeq 30020 delay=0 NAME=SpA X=12 Y=-4 RMOVE=1"}},
    {"PlaySoundClipLoadsAndStopsTheOthers",
     SequenceOp::PlaySoundClip,
     SndHello,
     0,
     0,
     {"post pSeq 30013 delay=0 SPRITENAME=SndHello", "send pSeq 30056 ALLSOUNDS=1"}},
    {"LoadIfNotLoadsAnAbsentSprite",
     SequenceOp::LoadIfNot,
     SpA,
     0,
     0,
     {"send pSeq 30055 NAME=SpA", "post pSeq 30013 delay=0 SPRITENAME=SpA"}},
    {"LoadIfNotLeavesALoadedSprite", SequenceOp::LoadIfNot, SpB, 0, 0, {"send pSeq 30055 NAME=SpB"}},
    {"StopAllSounds", SequenceOp::StopAllSounds, SpA, 0, 0, {"send pSeq 30056 ALLSOUNDS=1"}},
    {"RoutineCallDoesNothing", SequenceOp::CallRoutine, SpA, SpB, 0, {}},
    {"LoadInactive",
     SequenceOp::LoadInactive,
     SpA,
     0,
     0,
     {"post pSeq 30013 delay=0 SPRITENAME=SpA ACTIVE=0"}},
    {"UnknownInstructionDoesNothing", SequenceOp::None, SpA, 0, 0, {}},
};

// The label becomes the end of the test's name, so labels must be unique and hold only letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(All, SequenceOpcodes, ::testing::ValuesIn(kOpcodeCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SequencePlayerTest, ASoundWaitResumesOnlyForThatSoundAndEffect) {
    player.AddStep(0, SndHello, Talk, SequenceOp::PlaySound, 0);
    player.AddStep(2, SpA, 0, SequenceOp::MakeVisible, 0);
    player.Start(pSeq);
    EXPECT_TRUE(player.waitingForSound());
    recorder.Clear();

    // Three near misses: the right sound with the wrong effect, the wrong name with the right
    // effect, and both names right but reported as an effect event. None may end a sound wait.
    for (const EDict& other :
         {SequenceEvent(hostmsg::kFinished, SndHello, Wave), SequenceEvent(hostmsg::kFinished, SpA, Talk),
          SequenceEvent(hostmsg::kEffectEvent, SndHello, Talk)}) {
        player.HandleMessage(&other);
    }
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(player.IsRunning());

    const EDict done = SequenceEvent(hostmsg::kFinished, SndHello, Talk);
    player.HandleMessage(&done);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"post pSeq 30052 delay=0 NAME=SpA VISIBLE=1"}));
    EXPECT_FALSE(player.IsRunning());  // the last step ran: the sequence has ended
}

TEST_F(SequencePlayerTest, AnEffectWaitMatchesTheAwaitedSpriteAndEffect) {
    player.AddStep(0, SpA, Wave, SequenceOp::PlayFx, 0);
    // Wait 1 holds the step for the effect played before it, so Start stops here with SpA and Wave
    // awaited.
    player.AddStep(1, SpB, 0, SequenceOp::Unload, 0);
    player.Start(pSeq);
    ASSERT_TRUE(player.waitingForEffect());
    recorder.Clear();
    const EDict wrongEffect = SequenceEvent(hostmsg::kEffectEvent, SpA, Talk);
    player.HandleMessage(&wrongEffect);
    EXPECT_TRUE(Requests().empty());
    const EDict right = SequenceEvent(hostmsg::kEffectEvent, SpA, Wave);
    player.HandleMessage(&right);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"post pSeq 30004 delay=0 NAME=SpB"}));
}

TEST_F(SequencePlayerTest, WaitKindThreeKeepsTheEffectAwaitedBeforeIt) {
    player.AddStep(0, SpA, Wave, SequenceOp::PlayFx, 0);
    player.AddStep(3, SpB, Talk, SequenceOp::PlayFx, 0);  // runs at once, awaited stays SpA/Wave
    player.AddStep(1, SpA, 0, SequenceOp::MakeInvisible, 0);
    // Start runs the first two steps in one go and stops at the third. The event for SpB changes
    // nothing, because the pair awaited is still SpA with Wave; the event for that pair lets
    // MakeInvisible run.
    player.Start(pSeq);
    ASSERT_TRUE(player.waitingForEffect());
    const EDict second = SequenceEvent(hostmsg::kEffectEvent, SpB, Talk);
    player.HandleMessage(&second);
    EXPECT_TRUE(player.waitingForEffect());
    const EDict first = SequenceEvent(hostmsg::kEffectEvent, SpA, Wave);
    player.HandleMessage(&first);
    EXPECT_FALSE(player.IsRunning());
    EXPECT_EQ(RequestTexts(recorder.Requests(hostmsg::kSet)),
              (std::vector<std::string>{"post pSeq 30052 delay=0 NAME=SpA VISIBLE=0"}));
}

TEST_F(SequencePlayerTest, DoNothingWaitsForItsResumeOrFollowsAtOnce) {
    player.AddStep(0, pOwner, 0, SequenceOp::DoNothing, 0);
    player.AddStep(0, SpA, 0, SequenceOp::MakeVisible, 0);
    // With 400 the player posts msgResume to pOwner and pauses. The message goes to the owner's
    // port, so the player goes on when HandleMessage is given it; the next step's own wait of 0
    // does not shorten the pause.
    player.AddStep(0, pOwner, 0, SequenceOp::DoNothing, 400);
    player.AddStep(0, SpB, 0, SequenceOp::MakeVisible, 0);
    player.Start(pSeq);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"post pSeq 30052 delay=0 NAME=SpA VISIBLE=1",
                                                    "post pOwner msgResume delay=400"}));
    EXPECT_TRUE(player.waitingForDelay());
    recorder.Clear();
    const EDict resume = SequenceEvent(msgResume, 0, 0);
    player.HandleMessage(&resume);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"post pSeq 30052 delay=0 NAME=SpB VISIBLE=1"}));
    EXPECT_FALSE(player.IsRunning());
    recorder.Clear();
    player.HandleMessage(&resume);  // a late resume finds nothing to resume
    EXPECT_TRUE(Requests().empty());
}

TEST_F(SequencePlayerTest, TenDepthSlotsAndNoMore) {
    std::vector<NameAtom> sprites;
    for (int i = 0; i < 11; ++i) sprites.push_back(KoNameGet(("SpZ" + std::to_string(i)).c_str()));
    for (const NameAtom sprite : sprites) player.AddStep(0, sprite, 0, SequenceOp::SetTempDepth, 50);
    player.Start(pSeq);
    EXPECT_EQ(recorder.Requests(hostmsg::kMove).size(), 10u);  // the 11th finds no slot
    recorder.Clear();

    // Depth slots outlive the sequence that filled them. Of these three resets only the middle one
    // moves a sprite: SpZ10 got no slot, SpZ0 goes back to the 7 that AnswerQueries gave, and by
    // the last step its slot has been freed.
    player.AddStep(0, sprites[10], 0, SequenceOp::ResetDepth, 0);
    player.AddStep(0, sprites[0], 0, SequenceOp::ResetDepth, 0);
    player.AddStep(0, sprites[0], 0, SequenceOp::ResetDepth, 0);
    player.Start(pSeq);
    EXPECT_EQ(RequestTexts(recorder.Requests(hostmsg::kMove)),
              (std::vector<std::string>{"post pSeq 30020 delay=0 NAME=SpZ0 Z=7"}));
}

TEST_F(SequencePlayerTest, AddingToARunningPlayerStartsANewSequence) {
    player.AddStep(0, SndHello, Talk, SequenceOp::PlaySound, 0);
    player.AddStep(2, SpA, 0, SequenceOp::MakeVisible, 0);
    player.Start(pSeq);
    ASSERT_TRUE(player.IsRunning());
    // Adding while the sound is awaited drops the old sequence with both its steps, so this
    // becomes step 0 of a new one, and nothing runs until Start is called again.
    player.AddStep(0, SpB, 0, SequenceOp::Unload, 0);
    EXPECT_FALSE(player.IsRunning());
    EXPECT_EQ(player.stepCount(), 1);
    EXPECT_EQ(player.step(0).sprite, SpB);
    recorder.Clear();
    player.Start(pSeq);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"post pSeq 30004 delay=0 NAME=SpB"}));
    // The old sequence's sound no longer moves anything.
    const EDict done = SequenceEvent(hostmsg::kFinished, SndHello, Talk);
    player.HandleMessage(&done);
    EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(SequencePlayerTest, AHundredStepsAtMostAndTheSequenceEndsAfterThem) {
    // 105 steps are offered, and the parameter is the step's number, which becomes the delay. The
    // last request has delay 99, so the first 100 were kept and the final 5 dropped without
    // disturbing them.
    for (int i = 0; i < SequencePlayer::kCapacity + 5; ++i) player.AddStep(0, SpA, 0, SequenceOp::Unload, i);
    EXPECT_EQ(player.stepCount(), SequencePlayer::kCapacity);
    player.Start(pSeq);
    EXPECT_EQ(recorder.Requests(hostmsg::kRemove).size(), 100u);
    EXPECT_EQ(recorder.Requests().back().delay, 99);
    EXPECT_FALSE(player.IsRunning());
}

TEST_F(SequencePlayerTest, StopEndsTheSoundItPlays) {
    player.AddStep(0, SndHello, Talk, SequenceOp::PlaySound, 0);
    player.AddStep(2, SpA, 0, SequenceOp::MakeVisible, 0);
    player.Start(pSeq);
    recorder.Clear();
    // Stop names the one sound it ends (SOUND) instead of all sounds, and the request is sent, not
    // posted. The MakeVisible step that was waiting for the sound does not run.
    player.Stop();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"send pSeq 30056 SOUND=SndHello"}));
    EXPECT_FALSE(player.IsRunning());
}

TEST_F(SequencePlayerTest, LipCuesPlayTheEffectNamedByTheBaseAndTheCue) {
    player.AddStep(0, SndHello, Lips, SequenceOp::PlayLipSound, SpMouth);
    player.AddStep(2, SpA, 0, SequenceOp::MakeVisible, 0);
    player.Start(pSeq);
    recorder.Clear();
    for (const int id : {3, 12}) {
        EDict cue = SequenceEvent(hostmsg::kCue, 0, 0);
        // The cue's number is written in decimal after the base name: 3 gives Lips3 and 12 gives
        // Lips12, both on SpMouth. Cues do not end the wait, so the lip sound is still kept
        // afterwards.
        EDictSetLong(&cue, hostkey::ID, id);
        player.HandleMessage(&cue);
    }
    EXPECT_EQ(Requests(), (std::vector<std::string>{"send pSeq 30044 NAME=SpMouth FX=Lips3",
                                                    "send pSeq 30044 NAME=SpMouth FX=Lips12"}));
    EXPECT_EQ(player.lipSound(), SndHello);
    // The end of the sound is reported with the base name Lips, not with a cue's effect. It clears
    // the lip sound and also releases the waiting step.
    const EDict done = SequenceEvent(hostmsg::kFinished, SndHello, Lips);
    player.HandleMessage(&done);
    EXPECT_EQ(player.lipSound(), 0);
    EXPECT_FALSE(player.IsRunning());
}

TEST(SequenceInstructions, NamesMapToTheirOpcodes) {
    const std::pair<const char*, SequenceOp> cases[] = {
        {"PLAYFX", SequenceOp::PlayFx},
        {"SENDMSG", SequenceOp::SendMessage},
        {"PLAYDICT", SequenceOp::PlayDictionary},
        {"DONOTHING", SequenceOp::DoNothing},
        {"PLAYLIPSND", SequenceOp::PlayLipSound},
        {"LOADBG", SequenceOp::LoadBackground},
        {"STOPALLSND", SequenceOp::StopAllSounds},
        {"playfx", SequenceOp::None},
        {"JUMP", SequenceOp::None},
    };
    // The match is exact, so lower-case playfx is as unknown as JUMP. Both give None, which makes
    // no request when played.
    for (const auto& [text, op] : cases) EXPECT_EQ(SequenceOpFromName(KoNameGet(text)), op) << text;
    EXPECT_EQ(SequenceOpFromName(0), SequenceOp::None);
}

// Sequence dictionaries.
constexpr const char* kGreeting = R"({
  "TEMPLATE": ["seqSPRITE", "seqFX", "seqINST", "seqDELAY", "seqEND"],
  "FORMS": ["SpA", "Wave", "PLAYFX", 0, 0,
            "seqThree", "null", "PLAYRAND", 0, 0,
            "SndHello", "Talk", "PLAYSND", 0, 1,
            "SpB", "null", "MAKEVIS", 0, 2],
  "INTERRUPT": "seqThree"
})";
constexpr const char* kThree = R"({
  "TEMPLATE": ["seqSPRITE", "seqFX", "seqINST", "seqDELAY", "seqEND"],
  "FORMS": ["SpR0", "null", "UNLOAD", 0, 0,
            "SpR1", "null", "UNLOAD", 0, 0,
            "SpR2", "null", "UNLOAD", 0, 0]
})";
constexpr const char* kSelf = R"({
  "TEMPLATE": ["seqSPRITE", "seqFX", "seqINST", "seqDELAY", "seqEND"],
  "FORMS": ["SpA", "null", "UNLOAD", 0, 0,
            "seqSelf", "null", "PLAYDICT", 0, 0]
})";
constexpr const char* kSelfRandom = R"({
  "TEMPLATE": ["seqSPRITE", "seqFX", "seqINST", "seqDELAY", "seqEND"],
  "FORMS": ["seqSelfRandom", "null", "PLAYRAND", 0, 0]
})";

class SequenceDictionaryTest : public SequencePlayerTest {
  protected:
    SequenceDictionaryTest() {
        host.WriteDictionary("seqGreeting.dct", kGreeting);
        host.WriteDictionary("seqThree.dct", kThree);
        host.WriteDictionary("seqSelf.dct", kSelf);
        host.WriteDictionary("seqSelfRandom.dct", kSelfRandom);
    }
};

TEST_F(SequenceDictionaryTest, RowsBecomeStepsAndPlayRandomAddsExactlyOneRow) {
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SeedModuleRandom(seed);
        SequencePlayer one;
        // AddStep expands the dictionary itself, before any Start: three of its rows become steps
        // and the PLAYRAND row is replaced by one row of seqThree, 4 in all. Several seeds are
        // tried, as the draw may land on any of the three.
        one.AddStep(0, KoNameGet("seqGreeting"), 0, SequenceOp::PlayDictionary, 0);
        ASSERT_EQ(one.stepCount(), 4) << seed;
        const std::string drawn = KoNameGetString(one.step(1).sprite);
        EXPECT_TRUE(drawn == "SpR0" || drawn == "SpR1" || drawn == "SpR2") << drawn;
        EXPECT_EQ(one.step(1).opcode, static_cast<std::int32_t>(SequenceOp::Unload));
        EXPECT_EQ(one.step(2).wait, 1);
        EXPECT_EQ(one.step(3).opcode, static_cast<std::int32_t>(SequenceOp::MakeVisible));
    }
}

TEST_F(SequenceDictionaryTest, PlayDictionaryRunsRowByRowThroughItsWaits) {
    player.PlayDictionary(KoNameGet("seqGreeting"), pSeq);
    EXPECT_EQ(player.currentDictionary(), KoNameGet("seqGreeting"));
    std::vector<std::string> requests = Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[requests.size() - 2], "post pSeq 30044 delay=0 NAME=SpA FX=Wave");
    // rfind from position 0 can only match at the start, so this checks the prefix and leaves the
    // drawn digit open.
    EXPECT_EQ(requests.back().rfind("post pSeq 30004 delay=0 NAME=SpR", 0), 0u) << requests.back();
    // The sound row waits for the effect of the first row (its seqEND is 1).
    EXPECT_EQ(player.currentStep(), 2);
    EXPECT_TRUE(player.waitingForEffect());

    recorder.Clear();
    const EDict waved = SequenceEvent(hostmsg::kEffectEvent, SpA, Wave);
    player.HandleMessage(&waved);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"post pSeq 30044 delay=0 NAME=SndHello FX=Talk"}));
    EXPECT_TRUE(player.waitingForSound());
    recorder.Clear();
    const EDict said = SequenceEvent(hostmsg::kFinished, SndHello, Talk);
    player.HandleMessage(&said);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"post pSeq 30052 delay=0 NAME=SpB VISIBLE=1"}));
    EXPECT_FALSE(player.IsRunning());
}

TEST_F(SequenceDictionaryTest, InterruptPlaysTheSequenceItNames) {
    player.PlayDictionary(KoNameGet("seqGreeting"), pSeq);
    // The drawn row was an unload too, and without this clear it would add a fourth request to the
    // three expected from seqThree.
    recorder.Clear();
    // The current sequence gives way to the one its dictionary names under INTERRUPT, and seqThree
    // plays whole, not as one random row.
    player.Interrupt();
    EXPECT_EQ(
        RequestTexts(recorder.Requests(hostmsg::kRemove)),
        (std::vector<std::string>{"post pSeq 30004 delay=0 NAME=SpR0", "post pSeq 30004 delay=0 NAME=SpR1",
                                  "post pSeq 30004 delay=0 NAME=SpR2"}));
    EXPECT_FALSE(player.IsRunning());
}

TEST_F(SequenceDictionaryTest, DictionariesThatExpandThemselvesStop) {
    player.AddStep(0, KoNameGet("seqSelf"), 0, SequenceOp::PlayDictionary, 0);
    EXPECT_GT(player.stepCount(), 0);
    // Each level adds one SpA step before it expands itself again, so the step count cannot pass
    // the depth limit.
    EXPECT_LE(player.stepCount(), SequencePlayer::kMaxExpansionDepth);
    for (int i = 0; i < player.stepCount(); ++i) EXPECT_EQ(player.step(i).sprite, SpA);

    SequencePlayer random;
    random.AddStep(0, KoNameGet("seqSelfRandom"), 0, SequenceOp::PlayRandom, 0);
    // Each draw gives the PLAYRAND row again, so when the depth limit ends the expansion no step
    // has been added.
    EXPECT_EQ(random.stepCount(), 0);
}

TEST_F(SequenceDictionaryTest, AMissingDictionaryAddsNothing) {
    player.AddStep(0, KoNameGet("seqNowhere"), 0, SequenceOp::PlayDictionary, 0);
    player.AddStep(0, KoNameGet("seqNowhere"), 0, SequenceOp::PlayRandom, 0);
    EXPECT_EQ(player.stepCount(), 0);
    player.Start(pSeq);
    EXPECT_FALSE(player.IsRunning());
}

}  // namespace
