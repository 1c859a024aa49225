// Tests of the host keyword table and the host message numbers.
#include "wire/host_keywords.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "wire/host_messages.h"

namespace {

// Every text this program interns, in call order. This program's own KoNameGet stands in front of
// Ferrule's (the executable's definition wins), records the text and hands on to Ferrule.
std::vector<std::string>& InternedTexts() {
    // A function-local static is built on the first call, so KoNameGet can record texts from
    // static initialisers in other units, even those that run before this unit's own. A plain
    // global vector might not be constructed yet at that point.
    static std::vector<std::string> texts;
    return texts;
}

}  // namespace

// It stands outside the unnamed namespace and has C linkage, because it can stand in front of the
// other definition only if it is visible to other units under the plain name KoNameGet, the same
// name that dlsym looks up.
extern "C" NameAtom KoNameGet(const char* text) {
    using Intern = NameAtom (*)(const char*);
    // RTLD_NEXT searches the objects after this one, which skips this definition; looking the name
    // up in the default order could find this function again and recurse without end. Being
    // static, the lookup is done once, on the first call.
    static const Intern ferrule = reinterpret_cast<Intern>(dlsym(RTLD_NEXT, "KoNameGet"));
    // Building a std::string from a null pointer is undefined, so null is not recorded but is
    // still handed on. The text is copied, so the caller's buffer need not outlive the call.
    if (text != nullptr) InternedTexts().emplace_back(text);
    return ferrule(text);
}

namespace {

// Interned by this unit's own static initialiser, whenever it runs relative to the keyword table.
const NameAtom gStatusAtLoad = KoNameGet("STATUS");

// The table as it should be, group by group.
const struct {
    // Appears just in the failure message, to say which group is off.
    const char* title;
    // Number of words expected in texts, written separately so that a lost or fused word is
    // noticed. The nine counts add up to 318: 1 + 15 + 18 + 134 + 17 + 25 + 91 + 7 + 10.
    std::size_t count;
    // Words separated by spaces, in table order. Adjacent literals are joined with nothing between
    // them, so a literal that is followed by another must end in a space, or its last word would
    // fuse with the next one.
    const char* texts;
} kGroups[] = {
    {"dictionary type", 1, "DATADICT"},
    {"object kinds", 15,
     "BUTTON CAMERA DECAL EDIT GRID LIGHT MATTE NORMAL OCTANT PALETTE QTVIDEO S3D SPOT TILE VIDEO"},
    {"host ports", 18,
     "AppPort VellumPort ForkPort JoyPort KeyboardPort LogPort MCIPort MIDIPort PlayPort RegionalPort "
     "ReleasePort "
     "ResPort RKPORT SocketPort SoundPort SpeechPort TimerPortSeconds TimerPortTick"},
    {"property and message keys", 134,
     "ACTIVE ALTKEY ANGLE BACKWARD BESTFIT BKBLUE BKGREEN BKRED BKTRANSPARENT CHANGECONTEXT CHANGEDIRECTION "
     "CHECKABLE CHECKED CNAME COLUMN COLLIDABLE COLORCYCLE CONSTRAINED CONTENT CONTEXTID CTLKEY CURSORARROW "
     "CURSORCROSS CURSORIBEAM CURSORWAIT CURSORNULL DEFDIR DEFEXT DEFFILE DEFFILTER DELTASPEED DESTPORT "
     "DISTANCE "
     "down DRAGGABLE DX DY DZ ENABLED ENTRY FADIN FADOUT FITTOPAGE FONTBOLD FONTITALIC FONTNAME FONTPLAIN "
     "FONTSIZE FONTUNDERLINE FORCEDUPDATE FORWARD FRAMEACCURATE FREEZE FX GETLENGTH HEIGHT ID INAME INDEX "
     "INTERACTIVE JOBNAME KEY LANDSCAPE LENGTH LOCATION MESSAGE NAME NEAREST NUMOFCOPIES PANE1 PANE2 PANE3 "
     "PANE4 "
     "PANE5 PANE6 PANE7 PATH PORTNAME PORTRAIT PM PMDATA REGION REPEAT RMOVE ROW RX1 RX2 RY1 RY2 SCALE SCENE "
     "SCRIPT SCRIPTFILE SECTION SHADOWRED SHADOWGREEN SHADOWBLUE SHIFTKEY SPEED STATION STATUS STREAMING "
     "STRING "
     "SYNC TEXT TEXTBLUE TEXTCENTER TEXTBOTTOM TEXTGREEN TEXTLEFT TEXTRED TEXTRIGHT TEXTSINGLELINE TEXTTOP "
     "TEXTWORDBREAK TEXTVCENTER TRANSPARENCY TRANSPARENTTEXT TRANSBLUE TRANSGREEN TRANSRED up UPDATED "
     "USESPEED "
     "VECTORMOVE VIEWPORT VISIBLE WIDTH X X3 Y Y3 Z Z3"},
    {"window and table keys", 17,
     "USER GAME TIME DATE CAPTION HWND CLEARBTN PRINTBTN HELPBTN SORTBTN FILTER SORT TOTALS VIEW KEY VALUE "
     "COUNT"},
    {"sprite resource keys", 25,
     "ANIM ANIMLOC ANIMREPEAT BACKGROUND BEGIN END DYNO_BITMAP END FOREGROUND FXS HOME HOTSPOTS MASK MATRIX "
     "NEWTON RECTLIST RefCount SOUND SOUNDCHANNEL SOUNDREPEAT SOUNDPRIORITY TYPE VECTOR VECTORED VERSION"},
    {"scene, sound and transition keys", 91,
     "ABOVE ACTION ALLSOUNDS ALLSPRITES AOK APPNAME ASCII BELOW BG_BLUE BG_GREEN BG_RED CHANNEL CURSOR "
     "CURTAIN_CENTER CURTAIN_EAST CURTAIN_HCENTER CURTAIN_LL CURTAIN_LR CURTAIN_NORTH CURTAIN_SOUTH "
     "CURTAIN_UL "
     "CURTAIN_UR CURTAIN_VCENTER CURTAIN_WEST CUTTOCOLOR DURATION ENDPOINT ENTER ESC EXACT FG_BLUE FG_GREEN "
     "FG_RED FOCUS FONT FROMBLACKTOMONO FROMCOLORTOMONO FROMMONOTOBLACK FROMMONOTOCOLOR FXCOUNT GET "
     "HILITE_FRAME "
     "HSVCONTROL HUE INTERACTIVEALL KIND LEFT LINEHEIGHT LINEWIDTH LOOPCOUNT LOSTFOCUS MENUSTATE MIDDLE NOTE "
     "PALANIMATION PAUSE PAUSED PUSH_EAST PUSH_NORTH PUSH_SOUTH PUSH_WEST RELATIVE RESET RESETORIGIN RIGHT "
     "SATURATION SCENENAME SLIDE_EAST SLIDE_LL SLIDE_LR SLIDE_NORTH SLIDE_SOUTH SLIDE_UL SLIDE_UR SLIDE_WEST "
     "SOUNDASYNC SPRITENAME SP_COLLISION SP_GENERAL TAB TITLETEXT TOTAL TRANSITION TRANSITIONRATE VALUE "
     "VELOCITY "
     "VOLUME WAITREFRESH WHERE WINDOW WORLD"},
    {"range and file keys", 7, "RANGE XFILE IXFILE BUTTONS PERIOD THRESHOLD DIRECTION"},
    {"rendering keys", 10,
     "RENDER FLAT GOURAUD PHONG POINTCLOUD FLATUNLIT WIREFRAME AMBIENT DIRECTIONAL POINTLIGHT"},
};

// Flattens the groups into one list that lines up with the keyword table row by row. A wrong count
// is reported with EXPECT, so the remaining groups are still split and checked in the same run.
std::vector<std::string> ExpectedTexts() {
    std::vector<std::string> all;
    for (const auto& group : kGroups) {
        std::istringstream words(group.texts);
        std::vector<std::string> texts;
        // Extraction skips runs of whitespace, so a trailing space yields no empty word.
        for (std::string word; words >> word;) texts.push_back(word);
        EXPECT_EQ(texts.size(), group.count) << group.title;
        all.insert(all.end(), texts.begin(), texts.end());
    }
    return all;
}

TEST(HostKeywords, TableHoldsTheKeywordsInOrder) {
    const std::vector<std::string> expected = ExpectedTexts();
    // Both sizes are asserted before the loop, because the loop uses one index for both lists and
    // would run past the end of the shorter one.
    ASSERT_EQ(expected.size(), 318u);
    ASSERT_EQ(std::size(hostkey::kKeywords), 318u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The right side is a std::string, so this compares characters and not addresses.
        EXPECT_EQ(hostkey::kKeywords[i].text, expected[i]) << "row " << i;
    }
}

TEST(HostKeywords, AreInternedAtLoadInTableOrder) {
    const std::vector<std::string>& interned = InternedTexts();
    // Other texts may come first, such as STATUS from gStatusAtLoad, so the table's run is located
    // by its first keyword. Texts interned later by other tests are appended behind it and do not
    // disturb the search.
    const auto first = std::find(interned.begin(), interned.end(), "DATADICT");
    ASSERT_NE(first, interned.end());
    // Makes sure a whole table's worth of calls follows before first is indexed. The calls must be
    // contiguous: a foreign text in the middle would shift the rows after it and fail them.
    ASSERT_GE(static_cast<std::size_t>(interned.end() - first), hostkey::kKeywordCount);
    for (std::size_t i = 0; i < hostkey::kKeywordCount; ++i) {
        EXPECT_EQ(first[i], hostkey::kKeywords[i].text) << "call " << i;
    }
}

TEST(HostKeywords, EachGlobalHoldsItsTextsName) {
    // Collects the addresses of the globals, not their numbers. KEY, VALUE and END each occur
    // twice with equal numbers, so a set of numbers would come out smaller than the row count.
    std::set<const NameAtom*> globals;
    for (const hostkey::Keyword& keyword : hostkey::kKeywords) {
        SCOPED_TRACE(keyword.text);
        EXPECT_NE(*keyword.atom, 0);
        // Interning the same text again has to return the number the global got at load.
        EXPECT_EQ(*keyword.atom, KoNameGet(keyword.text));
        EXPECT_STREQ(KoNameGetString(*keyword.atom), keyword.text);
        globals.insert(keyword.atom);
    }
    EXPECT_EQ(globals.size(), 318u) << "every row has a global of its own";
}

TEST(HostKeywords, DuplicatesAreSeparateGlobalsWithTheSameNumber) {
    const struct {
        const NameAtom* first;
        const NameAtom* second;
    } pairs[] = {{&hostkey::KEY, &hostkey::KEY_DUPLICATE},
                 {&hostkey::VALUE, &hostkey::VALUE_DUPLICATE},
                 {&hostkey::END, &hostkey::END_DUPLICATE}};
    for (const auto& pair : pairs) {
        // This compares the two addresses, while the next check compares the numbers stored there.
        EXPECT_NE(pair.first, pair.second);
        EXPECT_EQ(*pair.first, *pair.second);
        EXPECT_NE(*pair.first, 0);
    }
    std::set<NameAtom> distinct;
    for (const hostkey::Keyword& keyword : hostkey::kKeywords) distinct.insert(*keyword.atom);
    // 318 rows less the three repeated texts KEY, VALUE and END leave 315 different numbers.
    EXPECT_EQ(distinct.size(), 315u);
}

TEST(HostKeywords, NamesAreCaseSensitive) {
    const struct {
        NameAtom atom;
        const char* other;
    } cases[] = {{hostkey::up, "UP"},           {hostkey::down, "DOWN"}, {hostkey::RefCount, "REFCOUNT"},
                 {hostkey::MESSAGE, "Message"}, {hostkey::NAME, "name"}, {hostkey::AppPort, "APPPORT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other);
        // Interns the other spelling, which adds it if it is not known yet; the result must be a
        // name of its own and not the keyword's number.
        const NameAtom other = KoNameGet(c.other);
        EXPECT_NE(other, 0);
        EXPECT_NE(other, c.atom);
    }
}

TEST(HostKeywords, NoNameFallsAmongTheHostMessageNumbers) {
    for (const hostkey::Keyword& keyword : hostkey::kKeywords) {
        // Checks the numbers actually handed out in this run, against a range that NumbersAndRange
        // pins to 30001 through 30086.
        EXPECT_FALSE(hostmsg::IsHostMessage(*keyword.atom)) << keyword.text;
    }
}

TEST(HostKeywords, NamesInternedDuringStaticInitialisationMatch) {
    EXPECT_NE(gStatusAtLoad, 0);
    // The order of static initialisers across units is not specified, so either side may have been
    // interned first. Equality must hold both ways, since the same text gives the same number.
    EXPECT_EQ(gStatusAtLoad, hostkey::STATUS);
}

TEST(HostMessages, NumbersAndRange) {
    EXPECT_EQ(hostmsg::kFirst, 30001);
    EXPECT_EQ(hostmsg::kLast, 30086);
    const struct {
        std::uint16_t number;
        std::uint16_t expected;
    } cases[] = {{hostmsg::kClose, 30003},         {hostmsg::kLoad, 30013}, {hostmsg::kStart, 30032},
                 {hostmsg::kClick, 30035},         {hostmsg::kTick, 30040}, {hostmsg::kEnd, 30041},
                 {hostmsg::kUnload, 30059},        {hostmsg::kOpen, 30062}, {hostmsg::kCopy, 30078},
                 {hostmsg::kPressOnNothing, 30086}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.number, c.expected);
        EXPECT_TRUE(hostmsg::IsHostMessage(c.number));
    }
    // 30000 and 30087 lie one step outside the two ends, so an off-by-one in either bound shows up
    // here.
    EXPECT_FALSE(hostmsg::IsHostMessage(30000));
    EXPECT_FALSE(hostmsg::IsHostMessage(30087));
    EXPECT_FALSE(hostmsg::IsHostMessage(0));
}

}  // namespace
