/*
 * Sends load and unload requests through ResPort and AppPort to a dictionary service that runs
 * over a temporary data root, then checks both the reply and the property store behind it. A
 * request record is also its reply: the port fills STATUS and NAME into the record that was sent,
 * and the helpers hand that record back. ResPort requests name a file, AppPort requests name a
 * dictionary. Handlers that a test adds to AppPort stand for the scene side and count what the
 * dictionary side passes on. The fixture writes its dictionary files before each test body, so a
 * test changes a file only after the load it wants to compare with.
 */
#include "vellum/services/dictionary_service.h"

#include <gtest/gtest.h>

#include <string>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "vellum/ferrule/ferrule.h"
#include "vellum/ferrule/ferrule_host.h"
#include "test_support/host_data_fixture.h"

namespace {

using vellum::testing::HostData;
using vellum::testing::ReadText;
using vellum::testing::WriteText;

NameAtom N(const char* text) {
    return KoNameGet(text);
}

// Looks a dictionary up by name among the loaded ones. The result is null before a load and again
// after an unload, so the tests use it to tell whether a load took effect.
PSValue* Get(NameAtom name) {
    const PSValue key(name);
    return PSGet(&key);
}

// Returns the request after the send, with whatever the port wrote into it. TYPE is a parameter so
// that one test can ask for a resource that is not a dictionary.
EDict LoadFile(const char* xfile, NameAtom type = hostkey::DATADICT) {
    EDict request;
    EDictInit(&request);
    EDictSetMsg(&request, hostmsg::kLoad);
    EDictSetString(&request, hostkey::XFILE, xfile);
    EDictSetName(&request, hostkey::TYPE, type);
    VlPortSend(hostkey::ResPort, &request);
    return request;
}

// Builds a request that carries just a message and a name, for both load and unload, and returns
// the same record with the reply in it.
EDict AppRequest(std::uint16_t message, NameAtom name) {
    EDict request;
    EDictInit(&request);
    EDictSetMsg(&request, message);
    EDictSetName(&request, hostkey::NAME, name);
    VlPortSend(hostkey::AppPort, &request);
    return request;
}

bool Status(std::uint16_t message, NameAtom name) {
    const EDict reply = AppRequest(message, name);
    return EDictGetBool(&reply, hostkey::STATUS);
}

class DictionaryServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The two files differ in the case of their extension and one lies in a subfolder, which
        // gives the lookup tests something to match loosely.
        host.WriteDictionary("dSettings.dct", R"({"SPEED": 4, "SOUNDS": ["SndA"]})");
        host.WriteDictionary("content/Levels.DCT", R"({"TEMPLATE": ["L"], "FORMS": [1, 2]})");
    }
    HostData host;
};

TEST_F(DictionaryServiceTest, ResPortLoadsAFileAndRepliesItsBaseName) {
    const EDict reply = LoadFile("dSettings.dct");
    EXPECT_TRUE(EDictGetBool(&reply, hostkey::STATUS));
    EXPECT_EQ(EDictGetName(&reply, hostkey::NAME), N("dSettings"));
    const PSValue* root = Get(N("dSettings"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(PSValue::GetLong(PSValue::Find(root, PSValue(N("SPEED")))), 4);
}

TEST_F(DictionaryServiceTest, ResPortMatchesNamesInAnyCaseBelowTheRoot) {
    // Folder, file name and extension all differ in case from content/Levels.DCT. The name in the
    // reply is the base name alone, without folder and extension.
    const EDict reply = LoadFile("CONTENT/levels.dct");
    EXPECT_TRUE(EDictGetBool(&reply, hostkey::STATUS));
    EXPECT_EQ(EDictGetName(&reply, hostkey::NAME), N("levels"));
    EXPECT_EQ(PSFormsRowCount(*Get(N("levels"))), 2);
}

// STATUS must be absent here, not false: a false STATUS would say that the dictionary side had
// taken the request and failed.
TEST_F(DictionaryServiceTest, ResPortLeavesOtherResourceTypesAlone) {
    const EDict reply = LoadFile("dSettings.dct", N("BITMAP"));
    EXPECT_FALSE(EDictHas(&reply, hostkey::STATUS));
    EXPECT_FALSE(EDictHas(&reply, hostkey::NAME));
}

TEST_F(DictionaryServiceTest, ResPortRefusesPathsOutOfTheDataRoot) {
    // This is a valid dictionary right beside the data root. The paths "../secret.dct" and
    // "content/../../secret.dct" lead to it, so they can fail only because of the path, not for
    // lack of a file.
    WriteText(host.data_root().parent_path() / "secret.dct", R"({"A": 1})");
    for (const char* xfile :
         {"../secret.dct", "/etc/secret.dct", "", "content/../../secret.dct", "content/./x.dct"}) {
        const EDict reply = LoadFile(xfile);
        EXPECT_FALSE(EDictGetBool(&reply, hostkey::STATUS)) << xfile;
        EXPECT_FALSE(EDictHas(&reply, hostkey::NAME)) << xfile;
    }
    EXPECT_EQ(Get(N("secret")), nullptr);
    // Checks the store as a whole, since a file loaded under some other name would escape the
    // lookup of "secret".
    EXPECT_EQ(host.store().loaded_count(), 0u);
}

TEST_F(DictionaryServiceTest, ResPortWithoutXfileFails) {
    EDict request;
    EDictInit(&request);
    EDictSetMsg(&request, hostmsg::kLoad);
    EDictSetName(&request, hostkey::TYPE, hostkey::DATADICT);
    VlPortSend(hostkey::ResPort, &request);
    // Presence is checked apart from the value, because this request has to be answered with a
    // failure and not just left alone.
    EXPECT_TRUE(EDictHas(&request, hostkey::STATUS));
    EXPECT_FALSE(EDictGetBool(&request, hostkey::STATUS));
    EXPECT_FALSE(EDictHas(&request, hostkey::NAME));
}

// A second load by name must succeed without reading the file again, because the module writes
// into the tree and keeps pointers to it.
TEST_F(DictionaryServiceTest, AppPortLoadsByNameOnceOnly) {
    const EDict first = AppRequest(hostmsg::kLoad, N("DSETTINGS"));
    EXPECT_TRUE(EDictGetBool(&first, hostkey::STATUS));
    PSValue* root = Get(N("DSETTINGS"));
    ASSERT_NE(root, nullptr);
    // The module's INDEX survives a second load: the same tree is kept.
    ASSERT_TRUE(PSValue::Insert(root, PSValue(N("INDEX")), PSValue(kPSInteger, 1, 3)));
    // Changes the file between the loads, so a reload would show as SPEED 99. The value 4 and the
    // unchanged root address prove that the first tree stayed.
    host.WriteDictionary("dSettings.dct", R"({"SPEED": 99})");
    const EDict second = AppRequest(hostmsg::kLoad, N("DSETTINGS"));
    EXPECT_TRUE(EDictGetBool(&second, hostkey::STATUS));
    EXPECT_EQ(Get(N("DSETTINGS")), root);
    EXPECT_EQ(PSValue::GetLong(PSValue::Find(root, PSValue(N("SPEED")))), 4);
    EXPECT_NE(PSValue::Find(root, PSValue(N("INDEX"))), nullptr);
}

TEST_F(DictionaryServiceTest, AppPortLeavesNamesWithoutADictionaryToTheNextHandler) {
    // The handler captures nothing, so its counter has to be static. A static outlives the test
    // object, hence the reset before use when tests are repeated in one process.
    static int scene_loads = 0;
    scene_loads = 0;
    host.app_port().On(hostmsg::kLoad, [](EDict&) {
        ++scene_loads;
        return true;
    });
    // No file matches this name, so the count goes to 1. The next load finds dSettings.dct and
    // leaves it at 1, and the path with a folder in it goes through again and makes it 2.
    AppRequest(hostmsg::kLoad, N("ScMsMancala"));
    EXPECT_EQ(scene_loads, 1);
    AppRequest(hostmsg::kLoad, N("dSettings"));
    EXPECT_EQ(scene_loads, 1);
    AppRequest(hostmsg::kLoad, N("content/Levels"));  // not a name in the data root
    EXPECT_EQ(scene_loads, 2);
}

// Unloading takes the name out of the lookup but does not free the tree, so a pointer obtained
// before the unload can still be read.
TEST_F(DictionaryServiceTest, UnloadMarksTheDictionaryUnloadedAndKeepsItsMemory) {
    AppRequest(hostmsg::kLoad, N("dSettings"));
    const PSValue* root = Get(N("dSettings"));
    ASSERT_NE(root, nullptr);
    const EDict reply = AppRequest(hostmsg::kUnload, N("dSettings"));
    EXPECT_TRUE(EDictGetBool(&reply, hostkey::STATUS));
    EXPECT_EQ(Get(N("dSettings")), nullptr);
    // An address the module still holds stays readable.
    EXPECT_EQ(PSValue::GetLong(PSValue::Find(root, PSValue(N("SPEED")))), 4);
    // Loading again builds a fresh tree from the file.
    host.WriteDictionary("dSettings.dct", R"({"SPEED": 5})");
    AppRequest(hostmsg::kLoad, N("dSettings"));
    const PSValue* again = Get(N("dSettings"));
    ASSERT_NE(again, nullptr);
    // The old tree still occupies its memory, so the fresh one must have another address.
    EXPECT_NE(again, root);
    EXPECT_EQ(PSValue::GetLong(PSValue::Find(again, PSValue(N("SPEED")))), 5);
}

TEST_F(DictionaryServiceTest, UnloadOfANameThatIsNoDictionaryIsLeftToTheNextHandler) {
    static int scene_unloads = 0;
    scene_unloads = 0;
    host.app_port().On(hostmsg::kUnload, [](EDict&) {
        ++scene_unloads;
        return true;
    });
    const EDict reply = AppRequest(hostmsg::kUnload, N("ScGnatRace"));
    EXPECT_EQ(scene_unloads, 1);
    // The test's handler takes the request without writing a STATUS, so finding one here would
    // mean that the dictionary side had answered too.
    EXPECT_FALSE(EDictHas(&reply, hostkey::STATUS));
}

// A name that is a dictionary's is answered by the dictionary side alone, loaded or not: a 30059 for it
// unloads no scene, and a 30013 for a dictionary whose file the data set lacks creates no scene.
TEST_F(DictionaryServiceTest, RequestsThatNameADictionaryNeverReachTheScenes) {
    static int scene_requests = 0;
    scene_requests = 0;
    for (const std::uint16_t message : {hostmsg::kLoad, hostmsg::kUnload}) {
        // The same counter serves both messages, so one check at the end covers loads and unloads
        // alike.
        host.app_port().On(message, [](EDict&) {
            ++scene_requests;
            return true;
        });
    }
    // A dictionary file that is there but not loaded.
    const EDict unload = AppRequest(hostmsg::kUnload, N("dSettings"));
    // The file alone makes the name a dictionary's: the unload fails with a note, yet it does not
    // fall through to the scenes.
    EXPECT_FALSE(EDictGetBool(&unload, hostkey::STATUS));
    ASSERT_FALSE(host.notes().empty());
    EXPECT_EQ(host.notes().back(), "AppPort: 30059 has nothing to do: the dictionary \"dSettings\" is not loaded");
    // Loaded and unloaded: the second unload has nothing to do either.
    AppRequest(hostmsg::kLoad, N("dSettings"));
    EXPECT_TRUE(Status(hostmsg::kUnload, N("dSettings")));
    // With the file gone, only the earlier load can still mark the name as a dictionary's. The
    // unload must fail here and not reach the scene handler.
    std::filesystem::remove(host.data_root() / "dSettings.dct");
    EXPECT_FALSE(Status(hostmsg::kUnload, N("dSettings")));
    // A dictionary the data set lacks, asked for as a file first (as the module does) and then by name.
    const EDict file = LoadFile("dMissing.dct");
    // The request by file fails, but it makes the name known as a dictionary's. That is why the
    // load by name below is answered with a failure, while "ScGnatRace", never asked for as a
    // file, goes to the scenes.
    EXPECT_FALSE(EDictHas(&file, hostkey::NAME));
    const EDict load = AppRequest(hostmsg::kLoad, N("dMissing"));
    EXPECT_FALSE(EDictGetBool(&load, hostkey::STATUS));
    EXPECT_EQ(host.notes().back(), "dictionary \"dMissing\" not loaded: no such file in the data root");
    EXPECT_FALSE(Status(hostmsg::kUnload, N("dMissing")));
    EXPECT_EQ(scene_requests, 0);
    // Names that no dictionary has are the scenes'.
    AppRequest(hostmsg::kLoad, N("ScGnatRace"));
    AppRequest(hostmsg::kUnload, N("ScGnatRace"));
    EXPECT_EQ(scene_requests, 2);
}

TEST_F(DictionaryServiceTest, DamagedFileFailsWithATraceLineAndIsLeftAsItWas) {
    // The text breaks off inside the list, with its closing bracket and brace missing.
    const std::string damaged = R"({"SPEED": 4, "SOUNDS": ["SndA")";
    host.WriteDictionary("dBroken.dct", damaged);
    const EDict reply = LoadFile("dBroken.dct");
    EXPECT_FALSE(EDictGetBool(&reply, hostkey::STATUS));
    EXPECT_FALSE(EDictHas(&reply, hostkey::NAME));
    EXPECT_EQ(Get(N("dBroken")), nullptr);
    ASSERT_EQ(host.notes().size(), 1u);
    EXPECT_NE(host.notes()[0].find("dBroken.dct"), std::string::npos) << host.notes()[0];
    EXPECT_NE(host.notes()[0].find("damaged"), std::string::npos) << host.notes()[0];
    // A file that cannot be parsed is not rewritten, replaced or removed, so its content can still
    // be examined.
    EXPECT_EQ(ReadText(host.data_root() / "dBroken.dct"), damaged);
    // By name too, and the host goes on serving.
    const EDict by_name = AppRequest(hostmsg::kLoad, N("dBroken"));
    EXPECT_TRUE(EDictHas(&by_name, hostkey::STATUS));
    EXPECT_FALSE(EDictGetBool(&by_name, hostkey::STATUS));
    // The failure is not remembered: the second attempt reads the file again and adds its own
    // note.
    EXPECT_EQ(host.notes().size(), 2u);
    const EDict good = LoadFile("dSettings.dct");
    EXPECT_TRUE(EDictGetBool(&good, hostkey::STATUS));
}

TEST_F(DictionaryServiceTest, PSGetOfANonNameKeyIsNull) {
    AppRequest(hostmsg::kLoad, N("dSettings"));
    // The key holds the number of a loaded dictionary's name but has the integer type, so the
    // lookup has to check the type before it uses the value.
    const PSValue integer_key(kPSInteger, 1, N("dSettings"));
    EXPECT_EQ(PSGet(&integer_key), nullptr);
    EXPECT_EQ(PSGet(nullptr), nullptr);
}

}  // namespace
