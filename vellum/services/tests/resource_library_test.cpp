// The host as Corvina's loader: load, entry calls, look-up by kind and name, unload.
#include "vellum/services/resource_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

using corvina::EntryReason;
using corvina::ResourceKind;
using vellum::ResourceLibrary;

// The three paths are macros that must be defined when this is compiled; their values name the
// library a test opens.
constexpr const char* kCorvinaPath = CORVINA_LIBRARY_PATH;
constexpr const char* kProbePath = RESOURCE_PROBE_PATH;
constexpr const char* kNotResourcesPath = NOT_RESOURCES_LIBRARY_PATH;

// Must match, member for member, the struct of the same name in the probe library. The test casts
// the address that dlsym returns to this type, so a change of order or array size on one side goes
// undetected and misreads the log.
struct ProbeCalls {
    // Number of filled slots in both arrays. The probe stops recording at 8, so indexes from 0 to
    // count - 1 are valid.
    int count;
    std::uint32_t reasons[8];
    void* modules[8];
};

// Holds a reference of its own to a library, so that its globals can be read after the host unloads it.
class Pinned {
  public:
    // Opening a path that is already loaded gives the same object with one more reference, so the
    // globals read here are the ones the host's copy uses. A failed open leaves a null handle for
    // the test to check.
    explicit Pinned(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
    ~Pinned() {
        if (handle_ != nullptr) dlclose(handle_);
    }
    // A copy would close the same handle twice and drop a reference it never took.
    Pinned(const Pinned&) = delete;
    Pinned& operator=(const Pinned&) = delete;
    void* handle() const { return handle_; }
    template <typename T>
    T* Global(const char* name) const {
        // dlsym gives the address of the variable, so T is the variable's own type: for a void*
        // variable the result is a void**. Nothing checks T, and a missing symbol gives null.
        return static_cast<T*>(dlsym(handle_, name));
    }

  private:
    void* handle_;
};

std::uint32_t Reason(EntryReason reason) {
    return static_cast<std::uint32_t>(reason);
}

TEST(ResourceLibrary, LoadsCorvinaAndItsEntryKeepsTheModuleHandle) {
    std::string error;
    const auto library = ResourceLibrary::Load(kCorvinaPath, &error);
    ASSERT_NE(library, nullptr) << error;
    EXPECT_TRUE(error.empty());
    Pinned pin(kCorvinaPath);
    ASSERT_NE(pin.handle(), nullptr);
    void** kept = pin.Global<void*>(corvina::kModuleSymbol);
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(library->module(), nullptr);
    // The library's entry stores the handle it is called with in its own global, so the stored
    // value must equal the one the host reports.
    EXPECT_EQ(*kept, library->module());
}

TEST(ResourceLibrary, FindsTheCursorsByKindAndName) {
    std::string error;
    const auto library = ResourceLibrary::Load(kCorvinaPath, &error);
    ASSERT_NE(library, nullptr) << error;
    for (const char* name : {"CURSORGLOVE", "CURSORCROSS1"}) {
        const corvina::Resource* cursor = library->Find(ResourceKind::kCursorGroup, name);
        ASSERT_NE(cursor, nullptr) << name;
        EXPECT_STREQ(cursor->name, name);
        EXPECT_EQ(cursor->kind, ResourceKind::kCursorGroup);
        EXPECT_GT(cursor->size, 0u);
    }
}

TEST(ResourceLibrary, ANameThatIsNotThereIsAbsent) {
    std::string error;
    const auto library = ResourceLibrary::Load(kCorvinaPath, &error);
    ASSERT_NE(library, nullptr) << error;
    EXPECT_EQ(library->Find(ResourceKind::kCursorGroup, "CURSORNOSUCH"), nullptr);
    EXPECT_EQ(library->Find(ResourceKind::kCursorGroup, ""), nullptr);
    // CURSORGLOV is CURSORGLOVE without its last letter: a look-up that compared only a prefix
    // would find it.
    EXPECT_EQ(library->Find(ResourceKind::kCursorGroup, "CURSORGLOV"), nullptr);
    EXPECT_EQ(library->Find(ResourceKind::kCursorGroup, "STAR16"), nullptr) << "STAR16 is a bitmap";
    EXPECT_NE(library->Find(ResourceKind::kBitmap, "STAR16"), nullptr);
}

TEST(ResourceLibrary, CountsPerKind) {
    std::string error;
    const auto library = ResourceLibrary::Load(kCorvinaPath, &error);
    ASSERT_NE(library, nullptr) << error;
    // These figures follow the contents of the library, so adding or removing a resource there
    // means changing the matching number here.
    const std::map<ResourceKind, std::size_t> expected = {
        {ResourceKind::kCursorGroup, 24}, {ResourceKind::kBitmap, 9},  {ResourceKind::kIconGroup, 51},
        {ResourceKind::kPlacement, 48},   {ResourceKind::kVersion, 1},
    };
    for (const auto& [kind, count] : expected)
        EXPECT_EQ(library->Count(kind), count) << "kind " << static_cast<int>(kind);
}

TEST(ResourceLibrary, CallsTheEntryToAttachOnLoadAndToDetachOnUnload) {
    // The pin is taken before the load and outlives the inner block, which keeps the log mapped
    // after the host has let go. Without it, reading the log after the unload could touch unmapped
    // memory.
    Pinned pin(kProbePath);
    ASSERT_NE(pin.handle(), nullptr) << dlerror();
    auto* log = pin.Global<ProbeCalls>("ProbeLog");
    ASSERT_NE(log, nullptr);
    *log = {};
    // Copied out of the block because the library object is gone by the time the logged handles
    // are compared.
    void* module = nullptr;
    {
        std::string error;
        const auto library = ResourceLibrary::Load(kProbePath, &error);
        ASSERT_NE(library, nullptr) << error;
        module = library->module();
        ASSERT_EQ(log->count, 1);
        EXPECT_EQ(log->reasons[0], Reason(EntryReason::kProcessAttach));
        // The probe lists PROBECURSOR as a cursor group and as a placement, but not as a bitmap,
        // so the kind decides the answer.
        EXPECT_NE(library->Find(ResourceKind::kPlacement, "PROBECURSOR"), nullptr);
        EXPECT_EQ(library->Find(ResourceKind::kBitmap, "PROBECURSOR"), nullptr);
    }
    // Leaving the block destroyed the library object, and its detach call takes the count from 1
    // to 2.
    ASSERT_EQ(log->count, 2);
    EXPECT_EQ(log->reasons[1], Reason(EntryReason::kProcessDetach));
    EXPECT_EQ(log->modules[0], module);
    EXPECT_EQ(log->modules[1], module);
}

TEST(ResourceLibrary, ALibraryWhoseEntryRefusesIsToldToDetachAndNotKept) {
    Pinned pin(kProbePath);
    ASSERT_NE(pin.handle(), nullptr) << dlerror();
    auto* log = pin.Global<ProbeCalls>("ProbeLog");
    *log = {};
    // The probe reads this variable in its entry during the load, so it has to be set before Load
    // is called.
    setenv("RESOURCE_PROBE_REFUSE", "1", 1);
    std::string error;
    const auto library = ResourceLibrary::Load(kProbePath, &error);
    // Cleared before the first expectation, so that a failing check cannot leave it set for later
    // tests in the same process.
    unsetenv("RESOURCE_PROBE_REFUSE");
    EXPECT_EQ(library, nullptr);
    EXPECT_NE(error.find("refused"), std::string::npos) << error;
    // The refused attach is logged too, so the detach that follows it is the second call.
    ASSERT_EQ(log->count, 2);
    EXPECT_EQ(log->reasons[0], Reason(EntryReason::kProcessAttach));
    EXPECT_EQ(log->reasons[1], Reason(EntryReason::kProcessDetach));
}

struct FailureCase {
    const char* what;
    std::string path;
    const char* says;
};

// GoogleTest finds this by argument-dependent look-up and prints the case's label in place of the
// raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.what;
}

class ResourceLibraryFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ResourceLibraryFailure, GivesNothingAndSaysWhy) {
    std::string error;
    EXPECT_EQ(ResourceLibrary::Load(GetParam().path, &error), nullptr) << GetParam().what;
    // rfind with position 0 can match only at the start, so the result 0 means that the message
    // begins with the path.
    EXPECT_EQ(error.rfind(GetParam().path, 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    EXPECT_EQ(ResourceLibrary::Load(GetParam().path, nullptr), nullptr) << "no error text asked for";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceLibraryFailure,
    ::testing::Values(FailureCase{"no such file", "/nonexistent/libcorvina.so", "No such file"},
                      FailureCase{"another library", kNotResourcesPath, "not the common resources library"}));

TEST(ResourceLibrary, AFileThatIsNoLibraryIsRefused) {
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "not_a_library.so";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(path) << "CURSORGLOVE -1 -1\n";
    std::string error;
    EXPECT_EQ(ResourceLibrary::Load(path, &error), nullptr);
    EXPECT_EQ(error.rfind(path.string(), 0), 0u) << error;
    std::filesystem::remove(path);
}

}  // namespace
