#pragma once
// The resource set of the library: every resource by kind and name, with its bytes laid out as
// corvina.h describes. The generator writes this set into the library's directory table.
#include <cstdint>
#include <string>
#include <vector>

#include "artwork.h"
#include "corvina.h"

namespace corvina::artwork {

struct ResourceBytes {
    ResourceKind kind;
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// The title codes of the host's titles, "TITLE01" to "TITLE48"; they name the icons and placement
// records, and the first seven also the title pictures.
std::vector<std::string> TitleCodes();
// The codes of the maker's emblem icons.
std::vector<std::string> MakerCodes();

// The placement record of each title code, "BITMAP X Y".
struct Placement {
    std::string title;
    std::string text;
};
std::vector<Placement> Placements();

// Key and value pairs of the version block.
std::vector<std::pair<std::string, std::string>> VersionEntries();

// Serialises a group (cursor or icon) or a picture (one image, no group header).
std::vector<std::uint8_t> GroupBytes(const std::vector<Image>& images);
std::vector<std::uint8_t> ImageBytes(const Image& image);

// The whole set, in directory order: cursors, bitmaps, icons, placement records, version block.
std::vector<ResourceBytes> BuildResourceSet();

}  // namespace corvina::artwork
