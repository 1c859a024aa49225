// Corvina as the host sees it: loaded with dlopen, its entry called, its resources found by kind and
// name through the directory it exports.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "corvina.h"
#include "resource_reader.h"

namespace {

using corvina::EntryReason;
using corvina::Resource;
using corvina::ResourceKind;
using namespace corvina::testing;

constexpr const char* kLibraryPath = CORVINA_LIBRARY_PATH;

using EntryFunction = bool (*)(void*, std::uint32_t);
using DirectoryFunction = const corvina::ResourceDirectory* (*)();

// The library, loaded for one test and unloaded at its end.
class Loaded {
  public:
    // RTLD_NOW resolves the undefined symbols at load, so a missing one gives a null handle here
    // and not a crash at a later call. RTLD_LOCAL keeps the library's names out of the global
    // scope, so the tests reach them through this handle. The constructor reports nothing: a test
    // checks handle() itself.
    Loaded() : handle_(dlopen(kLibraryPath, RTLD_NOW | RTLD_LOCAL)) {}
    ~Loaded() {
        if (handle_ != nullptr) dlclose(handle_);
    }
    // A copy would close the same handle a second time.
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;

    void* handle() const { return handle_; }
    // T is the pointer type of the export: a function pointer for a function, but void** for the
    // module variable, because dlsym gives the address of the variable and not its value. The cast
    // is unchecked, so T must match the declaration in the library.
    template <typename T>
    T Symbol(const char* name) const {
        return reinterpret_cast<T>(dlsym(handle_, name));
    }
    // Null when the export is not found. Find and All use the result without a check, so they need
    // a library that loaded and exports its directory.
    const corvina::ResourceDirectory* Directory() const {
        const auto directory = Symbol<DirectoryFunction>(corvina::kDirectorySymbol);
        return directory == nullptr ? nullptr : directory();
    }
    // Compares the text of the names, case included, and returns the first match in directory
    // order. The pointer leads into the loaded library and is valid only while this object lives.
    const Resource* Find(ResourceKind kind, const std::string& name) const {
        const corvina::ResourceDirectory* d = Directory();
        for (std::uint32_t i = 0; i < d->count; ++i)
            if (d->entries[i].kind == kind && name == d->entries[i].name) return &d->entries[i];
        return nullptr;
    }
    // Keeps directory order and gives an empty vector when no entry has the kind; the pointers
    // have the same lifetime as those of Find.
    std::vector<const Resource*> All(ResourceKind kind) const {
        std::vector<const Resource*> out;
        const corvina::ResourceDirectory* d = Directory();
        for (std::uint32_t i = 0; i < d->count; ++i)
            if (d->entries[i].kind == kind) out.push_back(&d->entries[i]);
        return out;
    }

  private:
    void* handle_;
};

// Calls dlopen and dlclose directly, because Loaded discards the result of dlclose, which is
// checked here.
TEST(CorvinaLibrary, LoadsAndUnloads) {
    void* handle = dlopen(kLibraryPath, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    EXPECT_NE(dlsym(handle, corvina::kEntrySymbol), nullptr);
    EXPECT_NE(dlsym(handle, corvina::kDirectorySymbol), nullptr);
    EXPECT_NE(dlsym(handle, corvina::kModuleSymbol), nullptr);
    EXPECT_EQ(dlclose(handle), 0) << dlerror();
}

// dlsym looks up linker names, so C++ names have to be given in their mangled form. A change of
// namespace or signature would make these look-ups miss for the wrong reason, so the strings must
// follow the declarations.
TEST(CorvinaLibrary, ExportsOnlyItsInterface) {
    Loaded lib;
    ASSERT_NE(lib.handle(), nullptr);
    // The artwork code stays in the generator: nothing of it is in the library.
    EXPECT_EQ(dlsym(lib.handle(), "_ZN7corvina7artwork11DrawCursorsEv"), nullptr);
    // The directory object has external linkage for the library's own sources, yet must not be
    // visible outside: the host gets it from the exported function.
    EXPECT_EQ(dlsym(lib.handle(), "_ZN7corvina10kDirectoryE"), nullptr);
}

struct ReasonCase {
    EntryReason reason;
    bool keeps_handle;
};

// Shows the reason's number in a failure message in place of the raw bytes of the parameter.
void PrintTo(const ReasonCase& c, std::ostream* os) {
    *os << "reason " << static_cast<std::uint32_t>(c.reason);
}

class CorvinaEntryReason : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(CorvinaEntryReason, AnswersTrueAndKeepsTheHandleOnlyOnAttach) {
    Loaded lib;
    ASSERT_NE(lib.handle(), nullptr);
    const auto entry = lib.Symbol<EntryFunction>(corvina::kEntrySymbol);
    // The address of the library's own variable, so the test can both reset it and see what the
    // entry stored. With the reset to null before the call, a null afterwards shows that the
    // reason stored nothing.
    void** module = lib.Symbol<void**>(corvina::kModuleSymbol);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(module, nullptr);
    *module = nullptr;
    EXPECT_TRUE(entry(lib.handle(), static_cast<std::uint32_t>(GetParam().reason)));
    EXPECT_EQ(*module, GetParam().keeps_handle ? lib.handle() : nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryReason, CorvinaEntryReason,
                         ::testing::Values(ReasonCase{EntryReason::kProcessAttach, true},
                                           ReasonCase{EntryReason::kProcessDetach, false},
                                           ReasonCase{EntryReason::kThreadAttach, false},
                                           ReasonCase{EntryReason::kThreadDetach, false}));

// After the attach the calls pass null as the module, so if one of them stored its argument the
// handle would be overwritten and the last check would fail. 77 stands for a reason the entry does
// not know.
TEST(CorvinaLibrary, AttachThenDetachKeepsTheHandleAndAnswersTrueToUnknownReasons) {
    Loaded lib;
    ASSERT_NE(lib.handle(), nullptr);
    const auto entry = lib.Symbol<EntryFunction>(corvina::kEntrySymbol);
    void** module = lib.Symbol<void**>(corvina::kModuleSymbol);
    EXPECT_TRUE(entry(lib.handle(), static_cast<std::uint32_t>(EntryReason::kProcessAttach)));
    EXPECT_TRUE(entry(nullptr, static_cast<std::uint32_t>(EntryReason::kThreadAttach)));
    EXPECT_TRUE(entry(nullptr, 77));
    EXPECT_TRUE(entry(nullptr, static_cast<std::uint32_t>(EntryReason::kProcessDetach)));
    EXPECT_EQ(*module, lib.handle());
}

// The expected counts add up to 24 + 9 + 51 + 48 + 1 = 133. All sees only the kinds listed here,
// so comparing this sum with the directory's own count is what catches an entry of a further kind.
TEST(CorvinaResources, CountsPerKind) {
    Loaded lib;
    ASSERT_NE(lib.Directory(), nullptr);
    const std::map<ResourceKind, std::size_t> expected = {
        {ResourceKind::kCursorGroup, 24}, {ResourceKind::kBitmap, 9},  {ResourceKind::kIconGroup, 51},
        {ResourceKind::kPlacement, 48},   {ResourceKind::kVersion, 1},
    };
    std::size_t total = 0;
    for (const auto& [kind, count] : expected) {
        EXPECT_EQ(lib.All(kind).size(), count) << "kind " << static_cast<int>(kind);
        total += count;
    }
    EXPECT_EQ(lib.Directory()->count, total) << "no resource of another kind";
}

TEST(CorvinaResources, NamesAreUniquePerKind) {
    Loaded lib;
    const corvina::ResourceDirectory* d = lib.Directory();
    // Keyed by kind and name together, since one name may serve several kinds: a placement record
    // shares its name with an icon group.
    std::set<std::pair<ResourceKind, std::string>> seen;
    for (std::uint32_t i = 0; i < d->count; ++i) {
        ASSERT_NE(d->entries[i].name, nullptr);
        EXPECT_FALSE(std::string(d->entries[i].name).empty());
        EXPECT_TRUE(seen.insert({d->entries[i].kind, d->entries[i].name}).second) << d->entries[i].name;
    }
}

TEST(CorvinaResources, TheCursorsTheModuleNamesAreCursorGroups) {
    Loaded lib;
    for (const char* name : {"CURSORGLOVE", "CURSORCROSS1"}) {
        const Resource* cursor = lib.Find(ResourceKind::kCursorGroup, name);
        ASSERT_NE(cursor, nullptr) << name;
        // ReadGroup refuses a group of no images, so front() is valid once the value is present.
        const auto images = ReadGroup(*cursor);
        ASSERT_TRUE(images.has_value()) << name;
        EXPECT_EQ(images->front().width, 32);
        EXPECT_EQ(images->front().height, 32);
    }
}

// EXPECT and not ASSERT, so one run lists each missing cursor.
TEST(CorvinaResources, EveryGenericCursorIsThere) {
    Loaded lib;
    for (const char* name :
         {"CURSORGLOVE", "CURSORCROSS1", "CURSORLARROW", "CURSORRARROW", "HANDCLOSE", "HANDMOVE", "HANDOPEN",
          "HANDPIN", "HANDPOINT", "PENCIL", "QUESTIONMARK", "SONGWAIT"})
        EXPECT_NE(lib.Find(ResourceKind::kCursorGroup, name), nullptr) << name;
}

TEST(CorvinaResources, ANameThatIsNotThereIsAbsent) {
    Loaded lib;
    EXPECT_EQ(lib.Find(ResourceKind::kCursorGroup, "CURSORNOSUCH"), nullptr);
    EXPECT_EQ(lib.Find(ResourceKind::kCursorGroup, "cursorglove"), nullptr) << "names are matched exactly";
    EXPECT_EQ(lib.Find(ResourceKind::kCursorGroup, "ALLBLACK"), nullptr) << "a bitmap is not a cursor";
    EXPECT_EQ(lib.Find(ResourceKind::kBitmap, "CURSORGLOVE"), nullptr);
}

// The hot spot lies on the drawn shape or right beside it.
bool HotSpotTouchesShape(const DecodedImage& image) {
    // Looks at the 3 x 3 block around the hot spot. For a hot spot at (0, 0) just the four pixels
    // from (0, 0) to (1, 1) are left after the bounds test.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = image.hot_x + dx;
            const int y = image.hot_y + dy;
            // The bounds must be tested before At, which computes y * width + x unchecked: in an
            // image 32 wide, (-1, 1) would read index 31, the last pixel of the row above.
            if (x >= 0 && y >= 0 && x < image.width && y < image.height &&
                image.At(x, y) != corvina::kTransparent)
                return true;
        }
    }
    return false;
}

// A pixel is an index into the palette, so it must be below the palette's size. The transparent
// value is accepted only where the caller allows it, as for cursors and icons but not for
// pictures.
bool PixelsAreInPalette(const DecodedImage& image, bool transparency) {
    return std::all_of(image.pixels.begin(), image.pixels.end(), [&](std::uint8_t p) {
        return p < std::size(corvina::kPalette) || (transparency && p == corvina::kTransparent);
    });
}

TEST(CorvinaResources, CursorsAreWellFormedAndEachIsItsOwn) {
    Loaded lib;
    // Holds the pixels of each cursor's first image; insert answers false for a drawing already
    // there. Further images of a group are not compared.
    std::set<std::vector<std::uint8_t>> drawings;
    for (const Resource* cursor : lib.All(ResourceKind::kCursorGroup)) {
        const auto images = ReadGroup(*cursor);
        ASSERT_TRUE(images.has_value()) << cursor->name;
        for (const DecodedImage& image : *images) {
            EXPECT_TRUE(PixelsAreInPalette(image, true)) << cursor->name;
            EXPECT_TRUE(image.hot_x >= 0 && image.hot_x < image.width && image.hot_y >= 0 &&
                        image.hot_y < image.height)
                << cursor->name;
            EXPECT_TRUE(HotSpotTouchesShape(image)) << cursor->name;
            // Both limits are strict: in a 32 x 32 image, from 41 to 1023 opaque pixels pass. The
            // lower one catches a nearly empty drawing, the upper one a full block without
            // transparency.
            const auto opaque = std::count_if(image.pixels.begin(), image.pixels.end(),
                                              [](std::uint8_t p) { return p != corvina::kTransparent; });
            EXPECT_GT(opaque, 40) << cursor->name;
            EXPECT_LT(opaque, image.width * image.height) << cursor->name << " must show the scene around it";
        }
        EXPECT_TRUE(drawings.insert(images->front().pixels).second)
            << cursor->name << " repeats another cursor";
    }
}

TEST(CorvinaResources, IconGroupsHoldALargeAndASmallIcon) {
    Loaded lib;
    std::set<std::vector<std::uint8_t>> drawings;
    for (const Resource* icon : lib.All(ResourceKind::kIconGroup)) {
        const auto images = ReadGroup(*icon);
        ASSERT_TRUE(images.has_value()) << icon->name;
        // Must stop the test on failure, because the next lines index both images. The order
        // counts too: the large icon comes first.
        ASSERT_EQ(images->size(), 2u) << icon->name;
        EXPECT_EQ((*images)[0].width, 32);
        EXPECT_EQ((*images)[1].width, 16);
        for (const DecodedImage& image : *images) {
            EXPECT_EQ(image.width, image.height);
            // Icons have no hot spot, but their images use the same header as cursors, so the two
            // fields are there and must be zero.
            EXPECT_EQ(image.hot_x, 0);
            EXPECT_EQ(image.hot_y, 0);
            EXPECT_TRUE(PixelsAreInPalette(image, true)) << icon->name;
        }
        EXPECT_TRUE(drawings.insert((*images)[0].pixels).second) << icon->name << " repeats another icon";
    }
}

TEST(CorvinaResources, PicturesAreOpaqueAndAllBlackIsBlack) {
    Loaded lib;
    for (const Resource* bitmap : lib.All(ResourceKind::kBitmap)) {
        const auto picture = ReadPicture(*bitmap);
        ASSERT_TRUE(picture.has_value()) << bitmap->name;
        EXPECT_TRUE(PixelsAreInPalette(*picture, false)) << bitmap->name;
    }
    const auto black = ReadPicture(*lib.Find(ResourceKind::kBitmap, "ALLBLACK"));
    ASSERT_TRUE(black.has_value());
    EXPECT_TRUE(std::all_of(black->pixels.begin(), black->pixels.end(),
                            [](std::uint8_t p) { return p == corvina::colour::kBlack; }));
    const auto star = ReadPicture(*lib.Find(ResourceKind::kBitmap, "STAR16"));
    ASSERT_TRUE(star.has_value());
    EXPECT_EQ(star->width, 16);
    EXPECT_EQ(star->height, 16);
    // A pixel at the middle and one at the corner tell the star from its ground, which is black
    // and not transparent because pictures are opaque.
    EXPECT_EQ(star->At(8, 8), corvina::colour::kYellow);
    EXPECT_EQ(star->At(0, 0), corvina::colour::kBlack);
}

TEST(CorvinaResources, EveryPlacementRecordParsesAndNamesABitmapOfTheLibrary) {
    Loaded lib;
    int all_black = 0, star = 0, picture_unplaced = 0, picture_placed = 0;
    for (const Resource* record : lib.All(ResourceKind::kPlacement)) {
        const auto fields = ReadPlacement(*record);
        ASSERT_TRUE(fields.has_value()) << record->name;
        EXPECT_NE(lib.Find(ResourceKind::kBitmap, fields->bitmap), nullptr) << record->name;
        // Both coordinates must be -1 to mean no position. A record with just one of them at -1
        // counts as placed and then fails the range checks below.
        const bool unplaced = fields->x == -1 && fields->y == -1;
        if (fields->bitmap == "ALLBLACK") {
            EXPECT_TRUE(unplaced) << record->name;
            ++all_black;
        } else if (fields->bitmap == "STAR16") {
            EXPECT_TRUE(unplaced) << record->name;
            ++star;
        } else if (unplaced) {
            ++picture_unplaced;
        } else {
            EXPECT_TRUE(fields->x >= 181 && fields->x <= 260) << record->name << " x " << fields->x;
            EXPECT_TRUE(fields->y >= 107 && fields->y <= 139) << record->name << " y " << fields->y;
            ++picture_placed;
        }
    }
    // The four counts add up to 32 + 4 + 7 + 5 = 48, the number of placement records expected in
    // CountsPerKind, so each record falls into exactly one group.
    EXPECT_EQ(all_black, 32);
    EXPECT_EQ(star, 4);
    EXPECT_EQ(picture_unplaced, 7);
    EXPECT_EQ(picture_placed, 5);
}

// The first loop goes one way only: there are 51 icon groups but 48 placement records, so an icon
// without a placement is allowed.
TEST(CorvinaResources, EachTitleHasAnIconAndEachPictureAPlacementOfItsOwn) {
    Loaded lib;
    for (const Resource* record : lib.All(ResourceKind::kPlacement))
        EXPECT_NE(lib.Find(ResourceKind::kIconGroup, record->name), nullptr) << record->name;
    for (const Resource* bitmap : lib.All(ResourceKind::kBitmap)) {
        const std::string name = bitmap->name;
        // These two bitmaps are shared by many records and need none under their own name.
        if (name == "ALLBLACK" || name == "STAR16") continue;
        const Resource* own = lib.Find(ResourceKind::kPlacement, name);
        ASSERT_NE(own, nullptr) << name;
        // The record named after a picture must also show that picture; other records may show it
        // as well.
        EXPECT_EQ(ReadPlacement(*own)->bitmap, name);
    }
}

TEST(CorvinaResources, VersionBlock) {
    Loaded lib;
    const Resource* block = lib.Find(ResourceKind::kVersion, "VERSION");
    ASSERT_NE(block, nullptr);
    const auto entries = ReadVersion(*block);
    ASSERT_TRUE(entries.has_value());
    const std::map<std::string, std::string> values(entries->begin(), entries->end());
    // A map keeps one entry per key, so a repeated key would make it smaller than the list it was
    // built from.
    EXPECT_EQ(values.size(), entries->size()) << "each key once";
    // at() throws on a missing key, which googletest reports as a failure of this test.
    EXPECT_EQ(values.at("FileDescription"), "Vellum Common Resources");
    EXPECT_EQ(values.at("Comments"), "Vellum Common Resources");
    EXPECT_EQ(values.at("FileVersion"), "5.21");
    EXPECT_EQ(values.at("ProductVersion"), "5.0");
    EXPECT_EQ(values.at("FileName"), "Corvina");
    for (const char* maker_entry : {"CompanyName", "ProductName", "LegalCopyright"})
        EXPECT_FALSE(values.at(maker_entry).empty()) << maker_entry;
}

}  // namespace
