/*
 * Gathers the drawn images, placement texts and version texts into one list of named byte blocks.
 * BuildResourceSet drives the work: it creates the title codes, passes them to the drawing
 * functions, and serialises what comes back with GroupBytes, ImageBytes or TextBytes according to
 * kind. The title codes tie the parts together, since the same code can name an icon, a picture
 * and a placement record. The byte layouts must stay in step with the headers in corvina.h.
 */
#include "resource_set.h"

#include <cstdio>

namespace corvina::artwork {
namespace {

constexpr int kTitleCount = 48;
// Must not exceed kTitleCount, because BuildResourceSet takes this many codes from the front of
// the title list.
constexpr int kTitlePictureCount = 7;

// Writes the low byte first and drops anything above 16 bits: 0x0120 becomes 20 01.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// An empty text yields a single zero byte, which is also the end mark of the version block, so
// version keys must not be empty.
std::vector<std::uint8_t> TextBytes(const std::string& text) {
    std::vector<std::uint8_t> out(text.begin(), text.end());
    out.push_back(0);
    return out;
}

}  // namespace

std::vector<std::string> TitleCodes() {
    std::vector<std::string> codes;
    for (int i = 1; i <= kTitleCount; ++i) {
        char code[16];
        std::snprintf(code, sizeof code, "TITLE%02d", i);
        codes.emplace_back(code);
    }
    return codes;
}

std::vector<std::string> MakerCodes() {
    return {"MAKER1", "MAKER2", "MAKER3"};
}

std::vector<Placement> Placements() {
    const std::vector<std::string> titles = TitleCodes();
    // The five placed records show an earlier title's picture at a spot of their own.
    struct Spot {
        int picture;  // index of the title whose picture is placed
        int x, y;
    };
    constexpr Spot kSpots[] = {{0, 181, 107}, {1, 200, 115}, {2, 224, 126}, {3, 243, 131}, {4, 260, 139}};
    std::vector<Placement> out;
    // One running index goes through all the groups below, so their order decides which title gets
    // what: 1 to 7 their own picture, 8 to 12 a placed one, 13 to 16 the star, and 17 to 48 black.
    // The first three groups need at least 16 titles.
    int next = 0;
    for (int i = 0; i < kTitlePictureCount; ++i, ++next) out.push_back({titles[next], titles[i] + " -1 -1"});
    for (const Spot& s : kSpots) {
        // The first spot makes the record of TITLE08 read "TITLE01 181 107".
        out.push_back(
            {titles[next++], titles[s.picture] + " " + std::to_string(s.x) + " " + std::to_string(s.y)});
    }
    for (int i = 0; i < 4; ++i) out.push_back({titles[next++], "STAR16 -1 -1"});
    while (next < kTitleCount) out.push_back({titles[next++], "ALLBLACK -1 -1"});
    return out;
}

std::vector<std::pair<std::string, std::string>> VersionEntries() {
    return {
        {"FileDescription", "Vellum Common Resources"},
        {"Comments", "Vellum Common Resources"},
        {"FileVersion", "5.21"},
        {"ProductVersion", "5.0"},
        {"FileName", "Corvina"},
        {"CompanyName", "The Corvina authors"},
        {"ProductName", "Vellum host runtime"},
        {"LegalCopyright", "Copyright the Corvina authors"},
    };
}

std::vector<std::uint8_t> ImageBytes(const Image& image) {
    std::vector<std::uint8_t> out;
    PutU16(out, static_cast<std::uint32_t>(image.canvas.width()));
    PutU16(out, static_cast<std::uint32_t>(image.canvas.height()));
    // The cast keeps the bit pattern of a negative hot spot, so -1 is written as FF FF and reads
    // back as -1 from the signed header field.
    PutU16(out, static_cast<std::uint16_t>(image.hot_x));
    PutU16(out, static_cast<std::uint16_t>(image.hot_y));
    out.insert(out.end(), image.canvas.pixels().begin(), image.canvas.pixels().end());
    return out;
}

// No offsets are stored: a reader finds the next image from the width and height of the current
// one. An icon group with its 32 and 16 pixel images takes 4 + 1032 + 264 = 1300 bytes.
std::vector<std::uint8_t> GroupBytes(const std::vector<Image>& images) {
    std::vector<std::uint8_t> out;
    PutU16(out, static_cast<std::uint32_t>(images.size()));
    PutU16(out, 0);
    for (const Image& image : images) {
        const std::vector<std::uint8_t> bytes = ImageBytes(image);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

std::vector<ResourceBytes> BuildResourceSet() {
    const std::vector<std::string> titles = TitleCodes();
    const std::vector<std::string> picture_codes(titles.begin(), titles.begin() + kTitlePictureCount);
    std::vector<ResourceBytes> set;
    for (const NamedImages& cursor : DrawCursors())
        set.push_back({ResourceKind::kCursorGroup, cursor.name, GroupBytes(cursor.images)});
    // Pictures are written without a group header, and front() requires that they hold at least
    // one image.
    for (const NamedImages& picture : DrawPictures(picture_codes))
        set.push_back({ResourceKind::kBitmap, picture.name, ImageBytes(picture.images.front())});
    for (const NamedImages& icon : DrawIcons(titles, MakerCodes()))
        set.push_back({ResourceKind::kIconGroup, icon.name, GroupBytes(icon.images)});
    for (const Placement& p : Placements())
        set.push_back({ResourceKind::kPlacement, p.title, TextBytes(p.text)});
    std::vector<std::uint8_t> version;
    for (const auto& [key, value] : VersionEntries()) {
        const std::vector<std::uint8_t> k = TextBytes(key);
        const std::vector<std::uint8_t> v = TextBytes(value);
        version.insert(version.end(), k.begin(), k.end());
        version.insert(version.end(), v.begin(), v.end());
    }
    // After the zero that closes the last value, this one stands for the empty key that ends the
    // block.
    version.push_back(0);
    set.push_back({ResourceKind::kVersion, "VERSION", version});
    return set;
}

}  // namespace corvina::artwork
