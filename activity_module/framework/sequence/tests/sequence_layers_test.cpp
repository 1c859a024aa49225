// The hot-sprite and fidget layers over a scene of the test's own, their chooser dictionaries, and the
// sequence player list, against the stand-in host's dictionary service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/scene_client/module_random.h"
#include "framework/sequence/hot_sprite_layer.h"
#include "framework/sequence/sequence_chooser.h"
#include "framework/sequence/sequence_player_list.h"
#include "host/data_dictionary.h"
#include "wire/edict.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "framework/sequence/tests/sequence_events.h"
#include "test_support/host_recorder.h"
#include "test_support/request_text.h"
#include "test_support/host_data_fixture.h"

namespace {

using vellum::testing::HostData;

const NameAtom ScPond = KoNameGet("ScPond");
const NameAtom SpFrog = KoNameGet("SpFrog");
const NameAtom SpDuck = KoNameGet("SpDuck");
const NameAtom SpReed = KoNameGet("SpReed");
const NameAtom Croak = KoNameGet("Croak");
const NameAtom Quack = KoNameGet("Quack");

// The scene a game would make: it owns the two layers and hands them every message.
class PondScene {
  public:
    // SetScene derives the dictionary names from the scene: ScPondData for the hot sprites and
    // ScPondFidget for the fidgets. The fixture therefore writes both before a test builds a
    // scene.
    PondScene() : hotSprites(ScPond), fidgets(ScPond) {
        hotSprites.SetScene(ScPond, true);
        fidgets.SetScene(ScPond);
    }
    // Both layers run players of their own, so an effect event may end a wait in either; a click
    // concerns the hot sprites and a tick the fidgets.
    void OnMessage(const EDict& message) {
        hotSprites.OnMessage(&message);
        fidgets.OnMessage(&message);
    }
    HotSpriteLayer hotSprites;
    FidgetLayer fidgets;
};

// A sequence that plays an effect and then waits for it before unloading: it runs until the host
// reports the effect.
std::string WaitingSequence(const char* sprite, const char* fx) {
    // The first row plays the effect at once (seqEND 0); the second unloads the sprite and has
    // seqEND 1, which holds it until the host reports that effect. With SpFrog and Croak the
    // player asks for 30044 SpFrog/Croak, then stays running until a matching effect event brings
    // the 30004 request.
    return std::string(R"({"TEMPLATE": ["seqSPRITE", "seqFX", "seqINST", "seqDELAY", "seqEND"],
  "FORMS": [")") + sprite + R"(", ")" + fx + R"(", "PLAYFX", 0, 0,
            ")" + sprite + R"(", "null", "UNLOAD", 0, 1]})";
}

class SequenceLayersTest : public ::testing::Test {
  protected:
    SequenceLayersTest() {
        // The random seed and the talk permission are shared by the whole module, so a test that
        // switched talk off would otherwise affect the next one.
        SeedModuleRandom(7);
        SetTalkAllowed(true);
        host.WriteDictionary("seqFrogCroak.dct", WaitingSequence("SpFrog", "Croak"));
        host.WriteDictionary("seqFrogHop.dct", WaitingSequence("SpFrog", "Hop"));
        host.WriteDictionary("seqDuckQuack.dct", WaitingSequence("SpDuck", "Quack"));
        host.WriteDictionary("seqReed.dct", WaitingSequence("SpReed", "Sway"));
        // Croak twice, hop once, then again from the top.
        host.WriteDictionary("chFrog.dct", R"({"TEMPLATE": ["TIMES", "PLAYSEQUENCE"],
          "FORMS": [2, "seqFrogCroak", 1, "seqFrogHop", -2, "null"], "CURINDEX": 0, "COUNT": 0})");
        // TIMES -1 repeats the row without end. CURINDEX and COUNT are in the dictionary because
        // the chooser keeps its place there.
        host.WriteDictionary("chDuck.dct", R"({"TEMPLATE": ["TIMES", "PLAYSEQUENCE"],
          "FORMS": [-1, "seqDuckQuack"], "CURINDEX": 0, "COUNT": 0})");
        host.WriteDictionary("chReed.dct", R"({"TEMPLATE": ["TIMES", "PLAYSEQUENCE"],
          "FORMS": [-1, "seqReed"], "CURINDEX": 0, "COUNT": 0})");
        host.WriteDictionary("ScPondData.dct", R"({"TEMPLATE": ["HOTSPRITE", "SEQDICT"],
          "FORMS": ["SpFrog", "chFrog", "SpDuck", "chDuck"]})");
        host.WriteDictionary("ScPondFidget.dct", R"({"TEMPLATE": ["SEQDICT", "PRIORITY"],
          "FORMS": ["chReed", 101]})");
    }

    // The sprites of the 30044 requests made since the last clear, in order.
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const RecordedRecord& r : recorder.Requests(hostmsg::kPlay)) {
            out.push_back(std::string(KoNameGetString(EDictGetName(&r.record, hostkey::NAME))) + ":" +
                          KoNameGetString(EDictGetName(&r.record, hostkey::FX)));
        }
        return out;
    }

    HostData host;  // first: it resets the host
    HostRecorder recorder;
};

// The rows are 2 croaks, 1 hop and the -2 row that leads back to the top, so six picks go through
// the table twice: croak, croak, hop, croak, croak, hop.
TEST_F(SequenceLayersTest, AChooserPlaysEachRowItsTimesAndStoresItsStateInItself) {
    std::vector<std::string> chosen;
    for (int i = 0; i < 6; ++i) chosen.push_back(KoNameGetString(ChooseSequence(KoNameGet("chFrog"))));
    EXPECT_EQ(chosen, (std::vector<std::string>{"seqFrogCroak", "seqFrogCroak", "seqFrogHop", "seqFrogCroak",
                                                "seqFrogCroak", "seqFrogHop"}));
    DataDictionary chooser;
    ASSERT_TRUE(OpenSequenceDictionary(chooser, KoNameGet("chFrog")));
    std::int32_t row = -1;
    std::int32_t count = -1;
    EXPECT_TRUE(chooser.GetLong(KoNameGet("CURINDEX"), row));
    EXPECT_TRUE(chooser.GetLong(KoNameGet("COUNT"), count));
    // The sixth pick took the hop, row 1, for the one time it allows. The state stays on that row
    // with COUNT 1; going back to the top is left to the next pick.
    EXPECT_EQ(row, 1);
    EXPECT_EQ(count, 1);

    ResetChooser(KoNameGet("chFrog"));
    EXPECT_STREQ(KoNameGetString(ChooseSequence(KoNameGet("chFrog"))), "seqFrogCroak");
}

TEST_F(SequenceLayersTest, ARowRepeatedForEverKeepsItsState) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ChooseSequence(KoNameGet("chDuck")), KoNameGet("seqDuckQuack"));
    DataDictionary chooser;
    ASSERT_TRUE(OpenSequenceDictionary(chooser, KoNameGet("chDuck")));
    // Starts at -1 so that the 0 expected below has to be read from the dictionary. After four
    // picks COUNT is still 0: a -1 row is not counted, so there is no total to run out or
    // overflow.
    std::int32_t count = -1;
    chooser.GetLong(KoNameGet("COUNT"), count);
    EXPECT_EQ(count, 0);
}

TEST_F(SequenceLayersTest, ATableWithoutAnEndRowWrapsToItsFirstRow) {
    host.WriteDictionary("chOpen.dct", R"({"TEMPLATE": ["TIMES", "PLAYSEQUENCE"],
      "FORMS": [1, "seqFrogCroak", 1, "seqFrogHop"], "CURINDEX": 0, "COUNT": 0})");
    // Each row allows one pick, so the five picks take rows 0, 1, 0, 1, 0; running off the last
    // row has the same effect as a -2 row.
    std::vector<std::string> chosen;
    for (int i = 0; i < 5; ++i) chosen.push_back(KoNameGetString(ChooseSequence(KoNameGet("chOpen"))));
    EXPECT_EQ(chosen, (std::vector<std::string>{"seqFrogCroak", "seqFrogHop", "seqFrogCroak", "seqFrogHop",
                                                "seqFrogCroak"}));
    // A stored row past the table (a damaged state) starts again at the top.
    host.WriteDictionary("chDamaged.dct", R"({"TEMPLATE": ["TIMES", "PLAYSEQUENCE"],
      "FORMS": [3, "seqFrogHop"], "CURINDEX": 40, "COUNT": 2})");
    // The table has only row 0, while the stored CURINDEX is 40. The chooser has to check the
    // index before it uses it; here it falls back to row 0 and picks the hop.
    EXPECT_EQ(ChooseSequence(KoNameGet("chDamaged")), KoNameGet("seqFrogHop"));
}

TEST_F(SequenceLayersTest, ATalkingChooserChoosesNothingWhileTalkIsNotAllowed) {
    host.WriteDictionary("chTalk.dct", R"({"TEMPLATE": ["TIMES", "PLAYSEQUENCE"],
      "FORMS": [-1, "seqDuckQuack"], "CURINDEX": 0, "COUNT": 0, "TALKING": 1})");
    SetTalkAllowed(false);
    // 0 means nothing was chosen. The permission concerns choosers with TALKING set, so chDuck
    // still picks while talk is off. A chooser without a dictionary gives the same 0.
    EXPECT_EQ(ChooseSequence(KoNameGet("chTalk")), 0);
    EXPECT_EQ(ChooseSequence(KoNameGet("chDuck")), KoNameGet("seqDuckQuack"));
    SetTalkAllowed(true);
    EXPECT_EQ(ChooseSequence(KoNameGet("chTalk")), KoNameGet("seqDuckQuack"));
    EXPECT_EQ(ChooseSequence(KoNameGet("chNowhere")), 0);
}

TEST_F(SequenceLayersTest, AClickOnAHotSpritePlaysItsChoiceOnTheScenePortInASlotOfItsOwn) {
    PondScene scene;
    recorder.Clear();
    // The click's path: ScPondData pairs SpFrog with chFrog, chFrog picks seqFrogCroak, and that
    // sequence's first row asks for the effect on the scene's port before OnMessage returns.
    scene.OnMessage(SequenceEvent(hostmsg::kClick, SpFrog, 0));
    EXPECT_EQ(RequestTexts(recorder.Requests(hostmsg::kPlay)),
              (std::vector<std::string>{"post ScPond 30044 delay=0 NAME=SpFrog FX=Croak"}));
    EXPECT_TRUE(scene.hotSprites.SlotActive(0));
    // A slot remembers the chooser it was asked to play, not the sequence the chooser picked, so
    // the name is chFrog and not seqFrogCroak.
    EXPECT_EQ(scene.hotSprites.SlotSequence(0), KoNameGet("chFrog"));

    // Clicked again while the first croak still plays: a second slot plays alongside.
    scene.OnMessage(SequenceEvent(hostmsg::kClick, SpFrog, 0));
    EXPECT_TRUE(scene.hotSprites.SlotActive(1));
    // A sprite that is not hot does nothing.
    scene.OnMessage(SequenceEvent(hostmsg::kClick, SpReed, 0));
    EXPECT_FALSE(scene.hotSprites.SlotActive(2));
    EXPECT_EQ(Played(), (std::vector<std::string>{"SpFrog:Croak", "SpFrog:Croak"}));

    // The effect's end lets both players go on to their unload; the next click releases their slots.
    recorder.Clear();
    // Both players await SpFrog with Croak, so this one event moves both on and gives two unload
    // requests.
    scene.OnMessage(SequenceEvent(hostmsg::kEffectEvent, SpFrog, Croak));
    EXPECT_EQ(recorder.Requests(hostmsg::kRemove).size(), 2u);
    EXPECT_FALSE(scene.hotSprites.SlotPlayer(0)->IsRunning());
    scene.OnMessage(SequenceEvent(hostmsg::kClick, SpDuck, 0));
    EXPECT_TRUE(scene.hotSprites.SlotActive(0));
    EXPECT_EQ(scene.hotSprites.SlotSequence(0), KoNameGet("chDuck"));
    EXPECT_FALSE(scene.hotSprites.SlotActive(1));
    EXPECT_EQ(Played().back(), "SpDuck:Quack");
}

TEST_F(SequenceLayersTest, AllSlotsBusyPlaysNothingMore) {
    HotSpriteLayer layer(ScPond);
    layer.SetScene(ScPond, false);
    // No effect event follows these clicks, so each duck sequence keeps waiting and holds its
    // slot; after kSlots clicks none is left.
    for (int i = 0; i < HotSpriteLayer::kSlots; ++i) {
        const EDict click = SequenceEvent(hostmsg::kClick, SpDuck, 0);
        layer.OnMessage(&click);
    }
    recorder.Clear();
    EXPECT_FALSE(layer.PlaySequence(KoNameGet("chDuck")));
    EXPECT_TRUE(recorder.Requests().empty());
}

TEST_F(SequenceLayersTest, FidgetsStartByTheirPriorityAndNeverTwiceAtOnce) {
    PondScene scene;
    ASSERT_TRUE(scene.fidgets.enabled());
    EXPECT_EQ(scene.fidgets.fidgetRows(), 1);
    recorder.Clear();
    // Priority 101 always passes the draw; the reed still swaying is not started again.
    for (int i = 0; i < 5; ++i) scene.OnMessage(SequenceEvent(hostmsg::kTick, 0, 0));
    EXPECT_EQ(Played(), (std::vector<std::string>{"SpReed:Sway"}));
    // The effect event ends the reed's wait, its unload runs and the sequence is over, so the next
    // tick may start it again.
    scene.OnMessage(SequenceEvent(hostmsg::kEffectEvent, SpReed, KoNameGet("Sway")));
    scene.OnMessage(SequenceEvent(hostmsg::kTick, 0, 0));
    EXPECT_EQ(Played(), (std::vector<std::string>{"SpReed:Sway", "SpReed:Sway"}));

    // Priority 0 never starts.
    host.WriteDictionary("ScStillFidget.dct", R"({"TEMPLATE": ["SEQDICT", "PRIORITY"],
      "FORMS": ["chReed", 0]})");
    // The dictionary is looked up by the name given to SetScene, ScStill plus Fidget, not by the
    // constructor's ScPond, whose fidget has priority 101.
    FidgetLayer still(ScPond);
    still.SetScene(KoNameGet("ScStill"));
    recorder.Clear();
    for (int i = 0; i < 200; ++i) {
        const EDict tick = SequenceEvent(hostmsg::kTick, 0, 0);
        still.OnMessage(&tick);
    }
    EXPECT_TRUE(Played().empty());
}

TEST_F(SequenceLayersTest, ALayerWithoutItsDictionariesDoesNothing) {
    FidgetLayer off(ScPond);
    off.SetScene(0);
    EXPECT_FALSE(off.enabled());
    FidgetLayer bare(ScPond);
    bare.SetScene(KoNameGet("ScBare"));  // no ScBareFidget dictionary
    recorder.Clear();
    const EDict tick = SequenceEvent(hostmsg::kTick, 0, 0);
    off.OnMessage(&tick);
    bare.OnMessage(&tick);
    HotSpriteLayer none(ScPond);
    const EDict click = SequenceEvent(hostmsg::kClick, SpFrog, 0);
    none.OnMessage(&click);
    EXPECT_TRUE(recorder.Requests().empty());
}

TEST_F(SequenceLayersTest, SceneDictionaryNamesAreBuiltInBoundedSpace) {
    EXPECT_EQ(SceneDictionaryName(ScPond, "Data"), KoNameGet("ScPondData"));
    EXPECT_EQ(SceneDictionaryName(ScPond, "Fidget"), KoNameGet("ScPondFidget"));
    // 80 characters plus Fidget make 86, more than the space for a name. The result is 0 and not a
    // shortened name, which could match some other dictionary.
    const std::string longName(80, 'S');
    EXPECT_EQ(SceneDictionaryName(KoNameGet(longName.c_str()), "Fidget"), 0);
    EXPECT_EQ(SceneDictionaryName(0, "Data"), 0);
    HotSpriteLayer layer(ScPond);
    layer.SetScene(KoNameGet(longName.c_str()), true);
    EXPECT_EQ(layer.dataDictionary(), 0);
}

TEST_F(SequenceLayersTest, ThePlayerListKeepsNamedPlayersThatAllHearTheHost) {
    SequencePlayerList list;
    const NameAtom first = KoNameGet("first");
    const NameAtom second = KoNameGet("second");
    // On an empty list Start and Remove report false. Once there is an entry they report true even
    // for an unknown name, so only AddStep's result tells whether a player was found.
    EXPECT_FALSE(list.Start(first));
    EXPECT_FALSE(list.Remove(first));
    EXPECT_FALSE(list.AddStep(first, 0, SpFrog, Croak, SequenceOp::PlayFx, 0));

    list.Add(first, ScPond, 0);
    list.Add(second, 0, 0);
    EXPECT_TRUE(list.AddStep(first, 0, SpFrog, Croak, SequenceOp::PlayFx, 0));
    EXPECT_TRUE(list.AddStep(first, 1, SpFrog, 0, SequenceOp::Unload, 0));
    EXPECT_TRUE(list.AddStep(second, 0, SpDuck, Quack, SequenceOp::PlayFx, 0));
    recorder.Clear();
    EXPECT_TRUE(list.Start(first));
    EXPECT_TRUE(list.Start(second));  // no port: it does not start
    EXPECT_TRUE(list.Start(KoNameGet("nobody")));
    EXPECT_EQ(Played(), (std::vector<std::string>{"SpFrog:Croak"}));
    ASSERT_NE(list.Find(first), nullptr);
    EXPECT_TRUE(list.Find(first)->IsRunning());
    EXPECT_FALSE(list.Find(second)->IsRunning());

    const EDict croaked = SequenceEvent(hostmsg::kEffectEvent, SpFrog, Croak);
    // The message goes to both players. The second is not running and asks for nothing; the first
    // was waiting for SpFrog with Croak and goes on to its unload.
    list.HandleMessage(&croaked);
    EXPECT_EQ(RequestTexts(recorder.Requests(hostmsg::kRemove)),
              (std::vector<std::string>{"post ScPond 30004 delay=0 NAME=SpFrog"}));

    // Add puts new entries in front, so first is now the tail and second the head. The removals
    // cover the tail, an unknown name, and the head as the last entry left.
    EXPECT_TRUE(list.Remove(first));
    EXPECT_EQ(list.Find(first), nullptr);
    EXPECT_TRUE(list.Remove(KoNameGet("nobody")));
    EXPECT_NE(list.Find(second), nullptr);
    EXPECT_TRUE(list.Remove(second));
    EXPECT_TRUE(list.empty());
}

}  // namespace
