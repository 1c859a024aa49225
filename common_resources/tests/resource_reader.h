#pragma once
// Strict readers of Corvina's resource bytes for the tests: each answers nothing when the bytes do
// not have exactly the documented form.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "corvina.h"

namespace corvina::testing {

struct DecodedImage {
    int width = 0;
    int height = 0;
    int hot_x = 0;
    int hot_y = 0;
    std::vector<std::uint8_t> pixels;
    std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// A cursor or icon group: the header's count of images, which fill the bytes exactly.
std::optional<std::vector<DecodedImage>> ReadGroup(const Resource& resource);
// A picture: one image that fills the bytes exactly.
std::optional<DecodedImage> ReadPicture(const Resource& resource);

struct PlacementFields {
    std::string bitmap;
    int x = 0;
    int y = 0;
};
// "NAME X Y" with a closing zero byte, single blanks, signed decimal numbers.
std::optional<PlacementFields> ReadPlacement(const Resource& resource);

// Key and value texts up to the empty key that ends the block.
std::optional<std::vector<std::pair<std::string, std::string>>> ReadVersion(const Resource& resource);

}  // namespace corvina::testing
