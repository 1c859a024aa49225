#pragma once
// Corvina: the host runtime's common resources library. This header is its whole interface: the
// load-time entry, the one look-up that hands out the resource directory, and the byte layout of
// each kind of resource. The host reads it to find cursors, pictures, icons and placement records.
#include <cstddef>
#include <cstdint>

namespace corvina {

// What a resource is. A resource is addressed by its kind and its name; names are unique per kind.
enum class ResourceKind : std::uint32_t {
    kCursorGroup = 1,  // one or more cursor images (Image records with a hot spot)
    kBitmap = 2,       // one picture (a single Image record, hot spot 0 0)
    kIconGroup = 3,    // one or more icon images (Image records, hot spot 0 0)
    kPlacement = 4,    // "BITMAP X Y" in ASCII with a closing zero byte; "-1 -1" means no position
    kVersion = 5,      // key and value texts, each closed by a zero byte, ended by an empty key
};

// One entry of the resource directory. The bytes live in the library's read-only data.
struct Resource {
    ResourceKind kind;
    const char* name;
    const std::uint8_t* data;
    std::uint32_t size;
};

struct ResourceDirectory {
    const Resource* entries;
    std::uint32_t count;
};

// Why the loader calls the entry. The host calls it with kProcessAttach right after loading the
// library and with kProcessDetach right before unloading it.
enum class EntryReason : std::uint32_t {
    kProcessDetach = 0,
    kProcessAttach = 1,
    kThreadAttach = 2,
    kThreadDetach = 3,
};

// Pixel images use one byte per pixel, an index into kPalette, or kTransparent (cursors and icons
// only). Rows run from the top; every field is little-endian.
struct ImageHeader {
    std::uint16_t width;
    std::uint16_t height;
    std::int16_t hot_x;  // the pointer's point in a cursor image; 0 for pictures and icons
    std::int16_t hot_y;
};
static_assert(sizeof(ImageHeader) == 8);

// A cursor or icon group starts with this header, then `count` images (header and pixels each).
struct GroupHeader {
    std::uint16_t count;
    std::uint16_t reserved;  // 0
};
static_assert(sizeof(GroupHeader) == 4);

inline constexpr std::uint8_t kTransparent = 0xFF;

struct Rgb {
    std::uint8_t r, g, b;
};

// The sixteen colours every image indexes.
inline constexpr Rgb kPalette[16] = {
    {0, 0, 0},      {255, 255, 255}, {128, 128, 128}, {192, 192, 192}, {200, 30, 30},  {240, 140, 30},
    {250, 220, 40}, {40, 160, 60},   {40, 200, 200},  {40, 80, 200},   {140, 60, 190}, {240, 130, 180},
    {120, 70, 30},  {235, 195, 160}, {0, 0, 96},      {20, 90, 40},
};

// Names of the palette slots the artwork uses.
namespace colour {
inline constexpr std::uint8_t kBlack = 0, kWhite = 1, kGrey = 2, kSilver = 3, kRed = 4, kOrange = 5,
                              kYellow = 6, kGreen = 7, kCyan = 8, kBlue = 9, kPurple = 10, kPink = 11,
                              kBrown = 12, kSkin = 13, kNavy = 14, kForest = 15;
}  // namespace colour

// Export names, for the host that finds them with dlsym.
inline constexpr const char* kEntrySymbol = "CorvinaEntry";
inline constexpr const char* kDirectorySymbol = "CorvinaResources";
inline constexpr const char* kModuleSymbol = "CorvinaModule";

}  // namespace corvina

extern "C" {
// The load-time entry: keeps the module handle on process attach; answers true for every reason.
[[gnu::visibility("default")]] bool CorvinaEntry(void* module, std::uint32_t reason);
// The resource directory of the library.
[[gnu::visibility("default")]] const corvina::ResourceDirectory* CorvinaResources();
// The module handle that the entry kept (the library's one global value).
[[gnu::visibility("default")]] extern void* CorvinaModule;
}
