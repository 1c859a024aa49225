// The older edition of the scene client: where its requests differ from the current edition's, its own
// operations, its readers over the host's dictionary service, and its dictionary cache, apart from the
// current edition's and shared by its instances.
#include "framework/scene_client/older_scene_client.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/scene_client/scene_client.h"
#include "wire/edict.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "test_support/host_recorder.h"
#include "test_support/request_text.h"
#include "vellum/ferrule/ferrule_host.h"
#include "test_support/host_data_fixture.h"

namespace {

// Scene ports, sprites and the rest are plain atoms here. Most cases run with ScOld as the
// client's own scene and use ScNext to show which port a request really takes.
const NameAtom ScOld = KoNameGet("ScOld");
const NameAtom ScNext = KoNameGet("ScNext");
const NameAtom SpA = KoNameGet("SpA");
const NameAtom SpCopy = KoNameGet("SpCopy");
const NameAtom SpHand = KoNameGet("SpHand");
const NameAtom SndA = KoNameGet("SndA");
const NameAtom Talk = KoNameGet("Talk");
const NameAtom Home = KoNameGet("Home");
const NameAtom BgNight = KoNameGet("BgNight");

using Operation = std::function<void(older::SceneClient&)>;

// One row of the table below: an optional preparation, the call under test and the full list of
// request texts it must cause, in order. The label also becomes part of the test's name, so it has
// to be unique and made of letters, digits or underscores.
struct RequestCase {
    const char* label;
    Operation setup;  // its requests are not checked
    Operation call;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RequestCase. Without it a failing case would be printed as raw bytes instead of its label.
void PrintTo(const RequestCase& c, std::ostream* out) {
    *out << c.label;
}

class OlderSceneClientRequests : public ::testing::TestWithParam<RequestCase> {};

// Runs one row against a fresh host and a client whose scene is ScOld. The dictionary cache is
// shared by the older clients, so it is emptied before the row and again after it; otherwise a row
// could depend on the ones before.
TEST_P(OlderSceneClientRequests, HostSeesExactlyTheseRequests) {
    ferrule::Reset();
    older::SceneClient::ForgetCache();
    HostRecorder recorder;
    older::SceneClient client;
    client.SetScenePort(ScOld);
    const RequestCase& c = GetParam();
    if (c.setup) c.setup(client);
    // Drops what the setup has sent, so that the expected list holds the requests of the call
    // alone.
    recorder.Clear();
    c.call(client);
    // Compares whole lists, so an extra request, a missing one or a changed order fails as much as
    // a wrong entry.
    EXPECT_EQ(RequestTexts(recorder.Requests()), c.expected);
    older::SceneClient::ForgetCache();
}

// Each text gives the verb, the port, the message and then the entries in the order they were
// added. A "send" has no delay, while a "post" shows its delay even when that is 0 or -1. Several
// operations differ in nothing but how they treat those two values, so the verb is often the point
// of the case.
const RequestCase kCases[] = {
    {"LoadSceneWithADelayLeavesTheOldSceneFirst", nullptr, [](auto& c) { c.LoadScene(ScNext, 0); },
     {"send ScOld 30044 ACTION=CUTTOCOLOR", "send ScOld 30056 ALLSOUNDS=1", "send ScOld 30043",
      "post AppPort 30013 delay=0 NAME=ScNext"}},
    {"LoadSceneAtMinusOnePostsOnlyTheLoad", nullptr, [](auto& c) { c.LoadScene(ScNext, -1); },
     {"post AppPort 30013 delay=-1 NAME=ScNext"}},
    {"LoadSceneMovesTheScenePort", nullptr,
     [](auto& c) {
         // The client starts on ScOld, yet the play request goes to ScNext: LoadScene changes the
         // client's scene port even when, at -1, it skips the requests that leave the old scene.
         c.LoadScene(ScNext, -1);
         c.PlayScene(-1);
     },
     {"post AppPort 30013 delay=-1 NAME=ScNext", "send ScNext 30044"}},
    {"UnloadSceneAlwaysLeavesTheSceneFirst", nullptr, [](auto& c) { c.UnloadScene(ScOld, -1); },
     {"send ScOld 30044 ACTION=CUTTOCOLOR", "send ScOld 30056 ALLSOUNDS=1", "send ScOld 30043",
      "post AppPort 30059 delay=-1 NAME=ScOld"}},
    {"UnloadSceneRestoresASetCursor", [](auto& c) { c.SetCursor(ScOld, SpHand, 0); },
     [](auto& c) { c.UnloadScene(ScOld, 0); },
     {"post ScOld 30053 delay=0 NAME=CURSORARROW", "send ScOld 30044 ACTION=CUTTOCOLOR",
      "send ScOld 30056 ALLSOUNDS=1", "send ScOld 30043", "post AppPort 30059 delay=0 NAME=ScOld"}},
    {"BusyCursorGoesToAppPort", nullptr, [](auto& c) { c.SetBusyCursor(true); },
     {"post AppPort 30053 delay=0 NAME=CURSORWAIT"}},
    {"SetCursorIsAlwaysPosted", nullptr, [](auto& c) { c.SetCursor(ScOld, SpHand, -1); },
     {"post ScOld 30053 delay=-1 NAME=SpHand"}},
    {"ResumeAfterSuspendUnpausesTheSprites", nullptr,
     [](auto& c) {
         // Three requests come from the pair of calls; the closing ALLSPRITES=0 takes back the
         // ALLSPRITES=1 posted before it.
         c.SuspendSpriteCursor();
         c.ResumeSpriteCursor();
     },
     {"post ScOld 30053 delay=0 NAME=CURSORARROW", "post ScOld 30043 delay=0 ALLSPRITES=1",
      "post ScOld 30043 delay=0 ALLSPRITES=0"}},
    {"SpriteCursorClearsTheSystemCursor", [](auto& c) { c.SetCursor(ScOld, SpHand, 0); },
     [](auto& c) {
         // The setup has set a system cursor first, so the false below shows a change made by
         // SetSpriteCursor and not merely the initial state. The sprite is loaded, made draggable
         // and visible, and then dragged with offset 0, 0, in that order.
         c.SetSpriteCursor(ScOld, SpA);
         EXPECT_FALSE(c.IsSystemCursorSet());
         EXPECT_TRUE(c.IsSpriteCursorActive());
     },
     {"post ScOld 30053 delay=0 NAME=CURSORNULL", "post ScOld 30013 delay=0 SPRITENAME=SpA",
      "post ScOld 30052 delay=0 NAME=SpA DRAGGABLE=1", "post ScOld 30052 delay=0 NAME=SpA VISIBLE=1",
      "post ScOld 30006 delay=0 NAME=SpA DX=0 DY=0"}},
    {"MousePositionIsSent", nullptr, [](auto& c) { c.SetMousePosition(3, 4); }, {"send ScOld 30054 X=3 Y=4"}},
    {"BeginDragCarriesTheOffset", nullptr, [](auto& c) { c.BeginDrag(ScOld, SpA, -5, 7); },
     {"post ScOld 30006 delay=0 NAME=SpA DX=-5 DY=7"}},
    {"BackgroundIsPosted", nullptr, [](auto& c) { c.SetBackground(ScOld, BgNight); },
     {"post ScOld 30052 delay=0 BACKGROUND=BgNight"}},
    {"LoadsCarryNoNotify", nullptr,
     [](auto& c) {
         // INAME appears where SpCopy is passed and is left out for 0. The Now form is sent, the
         // other two are posted, and none of the three adds a NOTIFY entry.
         c.LoadSprite(ScOld, SpA, SpCopy);
         c.LoadSpriteInactive(ScOld, SpA, 0);
         c.LoadSpriteNow(ScOld, SpA, 0);
     },
     {"post ScOld 30013 delay=0 SPRITENAME=SpA INAME=SpCopy", "post ScOld 30013 delay=0 SPRITENAME=SpA ACTIVE=0",
      "send ScOld 30013 SPRITENAME=SpA"}},
    {"LoadSpriteAtMinusOneSendsElsePosts", nullptr,
     [](auto& c) {
         // Both optional values are dropped at 0: the first call has z = 0 and no copy name, so
         // neither Z nor INAME is written, and its delay of -1 makes it a send. The second call
         // gives 3, SpCopy and 40, and all of them show up in a post.
         c.LoadSpriteAt(ScOld, SpA, 0, 1, 2, 0, -1);
         c.LoadSpriteAt(ScOld, SpA, SpCopy, 1, 2, 3, 40);
     },
     {"send ScOld 30013 SPRITENAME=SpA X=1 Y=2", "post ScOld 30013 delay=40 SPRITENAME=SpA X=1 Y=2 Z=3 INAME=SpCopy"}},
    {"LoadSpriteInactiveAtLocation", nullptr,
     [](auto& c) { c.LoadSpriteInactiveAtLocation(ScOld, SpA, 0, Home, 25); },
     {"post ScOld 30013 delay=25 SPRITENAME=SpA LOCATION=Home ACTIVE=0"}},
    {"LoadSpriteIfAbsentPostsTheLoad", nullptr, [](auto& c) { c.LoadSpriteIfAbsent(ScOld, SpA); },
     {"send ScOld 30055 NAME=SpA", "post ScOld 30013 delay=0 SPRITENAME=SpA"}},
    {"UnloadsSendAtMinusOne", nullptr,
     [](auto& c) {
         // The same operation changes its verb with the delay: -1 sends, 30 posts.
         // UnloadAllSprites takes no delay and is sent.
         c.UnloadSprite(ScOld, SpA, -1);
         c.UnloadSprite(ScOld, SpA, 30);
         c.UnloadAllSprites(ScOld);
     },
     {"send ScOld 30004 NAME=SpA", "post ScOld 30004 delay=30 NAME=SpA", "send ScOld 30004 ALLSPRITES=1"}},
    {"GetFxAsksWithTheNameOnly", nullptr, [](auto& c) { EXPECT_EQ(c.GetFx(ScOld, SpA), 0); },
     {"send ScOld 30055 NAME=SpA"}},
    {"PlayFxIsAlwaysPosted", nullptr,
     [](auto& c) {
         // Here -1 does not turn the post into a send, unlike in UnloadSprite; it is passed on as
         // the delay. A caller who needs the effect sent has to use PlayFxNow.
         c.PlayFx(ScOld, -1, SpA, Talk);
         c.PlayFxNow(ScOld, SpA, Talk);
     },
     {"post ScOld 30044 delay=-1 NAME=SpA FX=Talk", "send ScOld 30044 NAME=SpA FX=Talk"}},
    {"PropertiesOfTheOlderEdition", nullptr,
     [](auto& c) {
         // SetZ is posted and SetCollidableNow is sent. The two pause calls use the same message
         // and differ in the value of ALLSPRITES.
         c.SetZ(ScOld, SpA, 9);
         c.SetCollidableNow(ScOld, SpA, true);
         c.PauseAllSprites(ScOld);
         c.PauseNoSprites(ScOld);
     },
     {"post ScOld 30052 delay=0 NAME=SpA Z=9", "send ScOld 30052 NAME=SpA COLLIDABLE=1",
      "post ScOld 30043 delay=0 ALLSPRITES=1", "post ScOld 30043 delay=0 ALLSPRITES=0"}},
    {"MovesCarryNoNotify", nullptr,
     [](auto& c) {
         // A coordinate of -999 is left out, so 1, -999, 3 becomes X=1 Z=3. With three of them the
         // request still goes out, carrying nothing but the name. The scene passed in decides the
         // port, as the ScNext calls show, while the client itself stays on ScOld.
         c.MoveSprite(ScOld, SpA, 1, -999, 3);
         c.MoveSpriteNow(ScNext, SpA, -999, -999, -999);
         c.MoveSpriteToLocationNow(ScOld, SpA, Home);
         c.MoveSpriteToLocation(ScNext, SpA, Home);
         c.MoveSpriteToLocationAfter(ScOld, 120, SpA, Home);
     },
     {"post ScOld 30020 delay=0 NAME=SpA X=1 Z=3", "send ScNext 30020 NAME=SpA",
      "send ScOld 30020 NAME=SpA LOCATION=Home", "post ScNext 30020 delay=0 NAME=SpA LOCATION=Home",
      "post ScOld 30020 delay=120 NAME=SpA LOCATION=Home"}},
    {"EffectsAtAPlaceArePosted", nullptr,
     [](auto& c) {
         // For effects the value that drops a coordinate is 0, not -999: 0, 5, 0 leaves Y=5 alone.
         // An explicit X of 0 can therefore not be requested this way.
         c.PlayFxAtInScene(SpA, Talk, 0, 5, 0);
         c.PlayFxAt(ScNext, SpA, Talk, 1, 2, 3);
         c.PlayFxAtLocation(ScOld, SpA, Talk, Home);
         // One call makes two posts, first the effect and then the vector move. The last argument,
         // 3, goes into REPEAT of the first; 4 and -2 become X and Y of the second.
         c.PlayFxAndVectorMove(ScNext, SpA, Talk, 4, -2, 3);
     },
     {"post ScOld 30044 delay=0 NAME=SpA FX=Talk Y=5", "post ScNext 30044 delay=0 NAME=SpA FX=Talk X=1 Y=2 Z=3",
      "post ScOld 30044 delay=0 NAME=SpA FX=Talk LOCATION=Home",
      "post ScNext 30044 delay=0 NAME=SpA FX=Talk REPEAT=3",
      "post ScNext 30020 delay=0 NAME=SpA VECTORMOVE=1 X=4 Y=-2"}},
    {"LoadsAtALocationAndDecalsArePostedWithTheirDelay", nullptr,
     [](auto& c) {
         // The location forms drop INAME for a copy name of 0 but stay posts at a delay of 0.
         c.LoadSpriteAtLocation(ScNext, SpA, SpCopy, Home, 30);
         c.LoadSpriteAtLocation(ScOld, SpA, 0, Home, 0);
         // A decal keeps Z=0 in its request, whereas LoadSpriteAt leaves a z of 0 out.
         c.LoadDecalAt(ScOld, SpA, 1, 2, 0, 15);
     },
     {"post ScNext 30013 delay=30 SPRITENAME=SpA LOCATION=Home INAME=SpCopy",
      "post ScOld 30013 delay=0 SPRITENAME=SpA LOCATION=Home",
      "post ScOld 30013 delay=15 SPRITENAME=SpA DECAL=1 X=1 Y=2 Z=0"}},
    {"InteractiveNowIsSentCollidableIsPosted", nullptr,
     [](auto& c) {
         // Flags are written as 0 or 1 and not left out when false, so switching off is an
         // explicit entry.
         c.SetInteractiveNow(ScNext, SpA, false);
         c.SetCollidable(ScOld, SpA, true, 60);
     },
     {"send ScNext 30052 NAME=SpA INTERACTIVE=0", "post ScOld 30052 delay=60 NAME=SpA COLLIDABLE=1"}},
    {"GetSpriteDataAsksTheClientsScene", [](auto& c) { c.SetScenePort(ScNext); },
     [](auto& c) { EXPECT_EQ(c.GetSpriteData(SpA), nullptr); }, {"send ScNext 30055 NAME=SpA"}},
    {"StopSoundIsPosted", nullptr, [](auto& c) { c.StopSoundInScene(SndA); },
     {"post ScOld 30056 delay=0 SOUND=SndA"}},
    {"QuitIsPosted", nullptr, [](auto& c) { c.QuitApplication(); }, {"post AppPort 30003 delay=0"}},
    {"PrintLandscapeHasNoPortrait", nullptr,
     [](auto& c) {
         // The flag chooses which of two keys is written: false gives LANDSCAPE=1 with no
         // PORTRAIT=0 beside it, true gives PORTRAIT=1. Both forms post with a delay of 500 that
         // the caller does not pass.
         c.PrintInScene(false);
         c.Print(ScOld, true);
     },
     {"post ScOld 30047 delay=500 LANDSCAPE=1 SCALE=1", "post ScOld 30047 delay=500 PORTRAIT=1 SCALE=1"}},
    {"SendMessageSendsAtZeroAndKeepsAZeroMessage", nullptr,
     [](auto& c) {
         // A message argument of 0 keeps the number already in the record, here 30052, and a delay
         // of 0 sends. The second call replaces the number with 30044 and, with delay 10, posts.
         // Elsewhere in this table a delay of 0 often means a post, so the two conventions must
         // not be mixed up.
         EDict record;
         EDictInit(&record);
         EDictSetMsg(&record, 30052);
         c.SendMessage(&record, ScOld, 0, 0);
         c.SendMessage(&record, ScOld, 30044, 10);
     },
     {"send ScOld 30052", "post ScOld 30044 delay=10"}},
    {"TextOperationsOfTheOlderEdition", nullptr,
     [](auto& c) {
         c.ColorLineInScene(SpA, 2, 0, 1, 2, 3);
         c.ColorLine(ScOld, SpA, -1, 40, 1, 2, 3);
         c.SetNoWrap(ScOld, SpA);
         c.SetTextAndLineHeight(SpA, "Hi", 18);
         // The name is passed before the size, but FONTSIZE is written before FONTNAME; the
         // comparison is by text, so that order counts.
         c.SetFont(SpA, "Serif", 14, KoNameGet("BOLD"));
         // The reset writes three zero colours for index 3. Its closing 0 yields a post with delay
         // 0, where the same value in ColorLineInScene yields a send.
         c.ResetTextColorAtIndexInScene(SpA, 3, 0);
     },
     {"send ScOld 30052 NAME=SpA FG_RED=1 FG_GREEN=2 FG_BLUE=3 LINE=2",
      "post ScOld 30052 delay=40 NAME=SpA FG_RED=1 FG_GREEN=2 FG_BLUE=3", "send ScOld 30052 NAME=SpA NOWRAP=1",
      "send ScOld 30052 NAME=SpA TEXT=\"Hi\" LINEHEIGHT=18",
      "send ScOld 30052 NAME=SpA FONTSIZE=14 FONTNAME=\"Serif\" FONTSTYLE=BOLD",
      "post ScOld 30052 delay=0 NAME=SpA FG_RED=0 FG_GREEN=0 FG_BLUE=0 INDEX=3"}},
    {"ScreenPrintsAreScreenCaptures", nullptr,
     [](auto& c) {
         // Both captures share the delay, the scale, the landscape entry and the job name.
         // PrintRect puts X, Y, WIDTH and HEIGHT in front of them, in the order of its arguments.
         c.PrintScreen();
         c.PrintRect(1, 2, 30, 40);
     },
     {"post ScOld 30047 delay=500 SCALE=1 LANDSCAPE=1 JOBNAME=\"Screen Capture\"",
      "post ScOld 30047 delay=500 X=1 Y=2 WIDTH=30 HEIGHT=40 SCALE=1 LANDSCAPE=1 JOBNAME=\"Screen Capture\""}},
    {"InSceneFormsUseTheClientsScenePort", nullptr,
     [](auto& c) {
         // No port is passed in these calls, so ScOld in the expected texts comes from the
         // SetScenePort call in the test body. Dropping the port does not change the verb:
         // SetZInScene posts, the Now form sends.
         c.SetZInScene(SpA, 4);
         c.EndDragInScene();
         c.MoveSpriteToLocationNowInScene(SpA, Home);
     },
     {"post ScOld 30052 delay=0 NAME=SpA Z=4", "post ScOld 30007 delay=0", "send ScOld 30020 NAME=SpA LOCATION=Home"}},
    {"SceneRequestsAsTheCurrentEditionKeepTheScenePort", nullptr,
     [](auto& c) {
         // PostLoadScene leaves the client's port alone, so the PlayScene after it still reaches
         // ScOld; LoadScene would have moved it to ScNext. PostUnloadScene likewise makes a single
         // post, without the three requests by which UnloadScene first leaves the scene.
         c.PostLoadScene(ScNext, 30);
         c.PlayScene(-1);
         c.PostUnloadScene(ScOld, 0);
         c.SetBackgroundNow(ScOld, BgNight);
     },
     {"post AppPort 30013 delay=30 NAME=ScNext", "send ScOld 30044", "post AppPort 30059 delay=0 NAME=ScOld",
      "send ScOld 30052 BACKGROUND=BgNight"}},
    {"TheCursorSpriteOfThisClientMovesOnItsScenePort", [](auto& c) { c.SetSpriteCursor(ScOld, SpA); },
     [](auto& c) {
         // The cursor sprite was set on ScOld, but its move goes to ScNext: the port is taken from
         // the client at the time of the move, not remembered from SetSpriteCursor. This move does
         // carry a NOTIFY entry, unlike those of MoveSprite.
         c.SetScenePort(ScNext);
         c.MoveSpriteCursor(5, 6);
     },
     {"post ScNext 30020 delay=0 NAME=SpA X=5 Y=6 NOTIFY=0"}},
    {"MusicAndVolumesAsTheCurrentEdition", nullptr,
     [](auto& c) {
         // Music and volumes bypass the scene: the client's port is ScOld, yet these go to
         // MIDIPort and SoundPort.
         c.StopMidi(SndA);
         c.SetMidiVolume(70);
         c.SetSoundVolume(50);
     },
     {"post MIDIPort 30056 delay=0 NAME=SndA", "post MIDIPort 30052 delay=0 VOLUME=70",
      "post SoundPort 30052 delay=0 VOLUME=50"}},
    {"TextSpritesAndSizedTextsAsTheCurrentEdition", nullptr,
     [](auto& c) {
         // Black is written out as three zero colour entries. In the call after it the size is
         // passed before the text but written behind it, and the last argument, 0, gives a send.
         c.CreateBlackTextSprite(ScOld, SpA, "Hi", 12, "Serif");
         c.SetTextAndSize(ScOld, SpA, 14, "Yo", 0);
     },
     {"send ScOld 30057 NAME=SpA TEXT=\"Hi\" FONTSIZE=12 FONTNAME=\"Serif\" FG_RED=0 FG_GREEN=0 FG_BLUE=0",
      "send ScOld 30052 NAME=SpA TEXT=\"Yo\" FONTSIZE=14"}},
    {"NamedMessagesAndTheLogAsTheCurrentEdition", nullptr,
     [](auto& c) {
         // The atom Talk takes the place of the message number. A delay of 20 posts and -1 sends.
         c.SendNamedMessage(ScOld, Talk, 20);
         c.SendNamedMessage(ScOld, Talk, -1);
         c.SendApp30012();
         c.Log(Talk, "hello");
     },
     {"post ScOld Talk delay=20", "send ScOld Talk", "send AppPort 30012", "send LogPort 30052 KEY=Talk STRING=\"hello\""}},
};

// Uses the label as the suffix of each test name, so that a failure or a filter names the case and
// not its index in the table.
INSTANTIATE_TEST_SUITE_P(Older, OlderSceneClientRequests, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Follows one dictionary through the older cache: kept after its first client is gone, found by a
// second client, and finally pushed out by newer entries. Both editions' caches are emptied first,
// since each is shared state and slot 0 of both is checked.
TEST(OlderSceneClientCache, ASecondInstanceFindsTheDictionaryCachedAndTheCurrentEditionDoesNot) {
    ferrule::Reset();
    older::SceneClient::ForgetCache();
    GlobalSceneClient.ResetCache();
    const NameAtom dData = KoNameGet("dPersonalData");
    HostRecorder recorder;
    {
        // The inner scope ends the first client before the second exists, so what the second finds
        // must lie outside the instances.
        older::SceneClient first;
        first.LoadDictionary(dData, 1);
    }  // the destructor unloads nothing
    older::SceneClient second;
    second.LoadDictionary(dData, 7);  // any value but 0 means true
    // A single load for two calls: the second was answered from the cache, and the destructor
    // added no unload.
    EXPECT_EQ(RequestTexts(recorder.Requests()), (std::vector<std::string>{"send AppPort 30013 NAME=dPersonalData"}));
    EXPECT_EQ(older::SceneClient::DictionaryCache()[0], dData);
    EXPECT_EQ(SceneClient::DictionaryCache()[0], 0) << "the current edition's cache is apart";

    recorder.Clear();
    // With 0 the load is sent even though the dictionary is cached, and it takes no second slot.
    // The cache still holds one entry, d1 to d3 bring it to four without an unload, and d4 then
    // displaces dPersonalData, whose unload is posted before d4 is loaded.
    second.LoadDictionary(dData, 0);  // not through the cache
    for (const char* name : {"d1", "d2", "d3", "d4"}) second.LoadDictionary(KoNameGet(name), 1);
    EXPECT_EQ(RequestTexts(recorder.Requests()),
              (std::vector<std::string>{"send AppPort 30013 NAME=dPersonalData", "send AppPort 30013 NAME=d1",
                                        "send AppPort 30013 NAME=d2", "send AppPort 30013 NAME=d3",
                                        "post AppPort 30059 delay=0 NAME=dPersonalData",
                                        "send AppPort 30013 NAME=d4"}));
    older::SceneClient::ForgetCache();
}

// A scene whose 30055 replies carry a record as the sprite's private data.
void AnswerWithData(void* data, NameAtom, EDict* record) {
    // Other messages pass without an answer. The cast relies on the pointer given to ServePort
    // being an EDict, since void* carries no type.
    if (record->message == hostmsg::kQuerySprite) EDictSetDict(record, hostkey::PMDATA, static_cast<EDict*>(data));
}

// Checks both outcomes of the query: a served scene gives back its record, a scene without an
// answer gives null, which callers have to expect.
TEST(OlderSceneClientQueries, GetSpriteDataReadsTheRecordTheSceneAnswers) {
    ferrule::Reset();
    EDict data;
    EDictInit(&data);
    ferrule::ServePort(ScOld, &AnswerWithData, &data);
    older::SceneClient client;
    client.SetScenePort(ScOld);
    // Compares addresses: the client hands out the scene's own record and not a copy, so the
    // record must outlive its use.
    EXPECT_EQ(client.GetSpriteData(SpA), &data);
    client.SetScenePort(ScNext);  // a scene that answers nothing
    EXPECT_EQ(client.GetSpriteData(SpA), nullptr);
}

// The readers against the host's dictionary service, over a small card deck of a personal-space
// activity: a table whose rows hold lists, and keys beside it.
class OlderSceneClientReaders : public ::testing::Test {
  protected:
    void SetUp() override {
        older::SceneClient::ForgetCache();
        GlobalSceneClient.ResetCache();
        // TEMPLATE names three columns and FORMS lists the rows one after another, so its six
        // values make two rows: row 0 is SpCatCard and row 1 is SpSunCard, with shorter lists.
        // Writing the file loads nothing; a reader must ask for that.
        host_.WriteDictionary("dCardDeck.dct", R"({
          "TEMPLATE": ["CARD", "WORDS", "POINTS"],
          "FORMS": [
            "SpCatCard", ["cat", "hat", "bat"], [3, 5, 8],
            "SpSunCard", ["sun", "run"], [2, 4]
          ],
          "TITLE": "Word_Cards",
          "ROUNDS": 4,
          "BONUS": [10, 20, 30]
        })");
    }
    void TearDown() override { older::SceneClient::ForgetCache(); }

    vellum::testing::HostData host_;
    older::SceneClient client_;
    const NameAtom deck_ = KoNameGet("dCardDeck");
    const NameAtom card_ = KoNameGet("CARD");
    const NameAtom words_ = KoNameGet("WORDS");
    const NameAtom points_ = KoNameGet("POINTS");
};

TEST_F(OlderSceneClientReaders, TableReadersReadTextsAndListsThroughTheOlderCache) {
    HostRecorder recorder;
    // Row 1 of WORDS holds sun and run, hence 2. The last argument is the load flag, and this
    // first call is the one that brings the deck in.
    EXPECT_EQ(client_.GetTableListCount(deck_, words_, 1, 2), 2) << "any load but 0 loads";
    // Row 0 of POINTS is 3, 5, 8, so element 2 is 8. Row 1 has just two elements, and the same
    // index there gives 0, which a caller can't tell from a stored 0.
    EXPECT_EQ(client_.GetTableListInt(deck_, points_, 0, 2, 1), 8);
    EXPECT_EQ(client_.GetTableListInt(deck_, points_, 1, 2, 0), 0) << "past the row's list";
    EXPECT_EQ(client_.GetTableListCount(deck_, card_, 0, 0), 0) << "a text is no list";
    std::array<char, 16> text{};
    client_.GetTableString(text.data(), text.size(), deck_, card_, 1, 5);
    EXPECT_STREQ(text.data(), "SpSunCard");
    // Four bytes hold three characters and the terminator, so SpCatCard becomes SpC and the result
    // is still a terminated string.
    std::array<char, 4> cut{};
    client_.GetTableString(cut.data(), cut.size(), deck_, card_, 0, 0);
    EXPECT_STREQ(cut.data(), "SpC") << "cut to the buffer";
    EXPECT_STREQ(client_.GetTableStringPtr2(deck_, card_, 0, 0), "SpCatCard");
    // An unknown column gives an empty string and not null, so the result can be read without a
    // null check.
    EXPECT_STREQ(client_.GetTableStringPtr2(deck_, KoNameGet("NOSUCH"), 0, 0), "");
    // Seven reads, three of them with a load flag other than 0, come to one request.
    EXPECT_EQ(RequestTexts(recorder.Requests()), (std::vector<std::string>{"send AppPort 30013 NAME=dCardDeck"}))
        << "the older cache loads the deck once";
    EXPECT_EQ(older::SceneClient::DictionaryCache()[0], deck_);
    EXPECT_EQ(SceneClient::DictionaryCache()[0], 0) << "the current edition's cache is not used";
}

TEST_F(OlderSceneClientReaders, KeyReadersReadTextsAndListElements) {
    std::array<char, 32> text{};
    // The flag 1 loads the deck for this whole test; the reads after it pass 0 and rely on that.
    client_.GetDictString(deck_, KoNameGet("TITLE"), text.data(), text.size(), 1);
    EXPECT_STREQ(text.data(), "Word_Cards");
    // The buffer still holds Word_Cards from the call before, so the empty result shows that the
    // reader clears it when the value has no text.
    client_.GetDictString(deck_, KoNameGet("ROUNDS"), text.data(), text.size(), 0);
    EXPECT_STREQ(text.data(), "") << "a number has no text";
    // Indexes count from 0: element 1 of 10, 20, 30 is 20, and 3 is the first index past the end.
    EXPECT_EQ(client_.GetDictListInt(deck_, KoNameGet("BONUS"), 1, 0), 20);
    EXPECT_EQ(client_.GetDictListInt(deck_, KoNameGet("BONUS"), 3, 0), 0) << "past the list";
    EXPECT_EQ(client_.GetDictListInt(deck_, KoNameGet("TITLE"), 0, 0), 0) << "a name is no list";
}

TEST_F(OlderSceneClientReaders, WithoutLoadNothingIsAskedAndAnUnloadedDeckReadsEmpty) {
    HostRecorder recorder;
    // Starts with a character in the buffer, so that the empty string below must have been written
    // by the reader.
    std::array<char, 8> text{'x'};
    client_.GetTableString(text.data(), text.size(), deck_, card_, 0, 0);
    EXPECT_STREQ(text.data(), "");
    client_.GetDictString(deck_, KoNameGet("TITLE"), text.data(), text.size(), 0);
    EXPECT_STREQ(text.data(), "");
    EXPECT_EQ(client_.GetTableListCount(deck_, words_, 0, 0), 0);
    EXPECT_EQ(client_.GetDictListInt(deck_, KoNameGet("BONUS"), 0, 0), 0);
    // With a load flag of 0 the readers fall back to an empty string or 0 and send no load, so a
    // caller has to load the dictionary first or pass the flag.
    EXPECT_TRUE(recorder.Requests().empty());
}

}  // namespace
