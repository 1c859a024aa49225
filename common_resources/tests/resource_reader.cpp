/*
 * Turns raw resource bytes into checked values. Groups and pictures go through one ByteReader,
 * whose position moves forward with each field, so fields are read in stored order and the end is
 * tested last. Placement records are split as text at their two blanks, and version blocks are
 * walked from zero byte to zero byte. The results hold copies, so they stay valid after the
 * library is unloaded.
 */
#include "resource_reader.h"

#include <cstring>

namespace corvina::testing {
namespace {

class ByteReader {
  public:
    explicit ByteReader(const Resource& r) : data_(r.data), size_(r.size) {}

    // Low byte first: the bytes 0x20 0x01 give 0x0120, or 288. The position never passes the size,
    // so the subtraction cannot wrap.
    bool U16(std::uint16_t& value) {
        if (size_ - at_ < 2) return false;
        value = static_cast<std::uint16_t>(data_[at_] | (data_[at_ + 1] << 8));
        at_ += 2;
        return true;
    }

    // Reads four 16-bit fields, then one byte per pixel. The caller's image is changed only after
    // the size check, but the position has already moved past the header when that check fails.
    bool Image(DecodedImage& image) {
        std::uint16_t w, h, hx, hy;
        if (!U16(w) || !U16(h) || !U16(hx) || !U16(hy)) return false;
        const std::size_t count = std::size_t{w} * h;
        if (w == 0 || h == 0 || size_ - at_ < count) return false;
        image.width = w;
        image.height = h;
        // Through the signed type, so 0xFFFF becomes -1 and not 65535.
        image.hot_x = static_cast<std::int16_t>(hx);
        image.hot_y = static_cast<std::int16_t>(hy);
        image.pixels.assign(data_ + at_, data_ + at_ + count);
        at_ += count;
        return true;
    }

    bool AtEnd() const { return at_ == size_; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Accepts digits with an optional minus; an empty text or a lone "-" fails. The limit of six
// characters keeps the value between -99999 and 999999, so stoi cannot throw.
bool ParseInt(const std::string& text, int& value) {
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i >= text.size() || text.size() > 6) return false;
    for (std::size_t j = i; j < text.size(); ++j)
        if (text[j] < '0' || text[j] > '9') return false;
    value = std::stoi(text);
    return true;
}

}  // namespace

std::optional<std::vector<DecodedImage>> ReadGroup(const Resource& resource) {
    ByteReader reader(resource);
    std::uint16_t count, reserved;
    if (!reader.U16(count) || !reader.U16(reserved) || count == 0 || reserved != 0) return std::nullopt;
    std::vector<DecodedImage> images(count);
    for (DecodedImage& image : images)
        if (!reader.Image(image)) return std::nullopt;
    if (!reader.AtEnd()) return std::nullopt;
    return images;
}

std::optional<DecodedImage> ReadPicture(const Resource& resource) {
    ByteReader reader(resource);
    DecodedImage image;
    if (!reader.Image(image) || !reader.AtEnd()) return std::nullopt;
    return image;
}

std::optional<PlacementFields> ReadPlacement(const Resource& resource) {
    if (resource.size == 0 || resource.data[resource.size - 1] != 0) return std::nullopt;
    const std::string text(reinterpret_cast<const char*>(resource.data), resource.size - 1);
    if (text.find('\0') != std::string::npos) return std::nullopt;
    // In "STAR16 -1 -1" the blanks are at 6 and 9. The tests below refuse an empty part, a double
    // blank and a third blank.
    const std::size_t first = text.find(' ');
    const std::size_t second = first == std::string::npos ? first : text.find(' ', first + 1);
    if (first == 0 || second == std::string::npos || second == first + 1 || second + 1 >= text.size() ||
        text.find(' ', second + 1) != std::string::npos)
        return std::nullopt;
    PlacementFields fields;
    fields.bitmap = text.substr(0, first);
    if (!ParseInt(text.substr(first + 1, second - first - 1), fields.x) ||
        !ParseInt(text.substr(second + 1), fields.y))
        return std::nullopt;
    return fields;
}

std::optional<std::vector<std::pair<std::string, std::string>>> ReadVersion(const Resource& resource) {
    std::vector<std::pair<std::string, std::string>> entries;
    const char* at = reinterpret_cast<const char*>(resource.data);
    const char* end = at + resource.size;
    auto next_text = [&](std::string& out) {
        const void* zero = std::memchr(at, 0, static_cast<std::size_t>(end - at));
        if (zero == nullptr) return false;
        out.assign(at, static_cast<const char*>(zero));
        at = static_cast<const char*>(zero) + 1;
        return true;
    };
    for (;;) {
        std::string key, value;
        if (!next_text(key)) return std::nullopt;
        // An empty key ends the block only as its very last byte; bytes after it make the block
        // invalid. An empty value is allowed.
        if (key.empty()) return at == end ? std::optional(entries) : std::nullopt;
        if (!next_text(value)) return std::nullopt;
        entries.emplace_back(key, value);
    }
}

}  // namespace corvina::testing
