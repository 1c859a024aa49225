/*
 * Turns a JSON text into one flat block of values that can be looked up by position. Read keeps
 * the text and runs the in-place reader over it with a Builder as handler, which gathers the
 * values of each open list or object and moves them to values_ when it closes. Inner containers
 * therefore lie in the block before the values of the one around them, and the outermost value
 * ends in root_.
 */
#include "vellum/services/json_tree.h"

#include <cstring>

#include "vellum/services/json_in_place.h"

namespace vellum {

// Takes the reader's values as they come: each waits on a stack until its list or object closes, which
// then moves them into one block of the tree.
class JsonTree::Builder {
  public:
    explicit Builder(JsonTree& tree) : tree_(tree) {}

    bool Null() { return Add(JsonValue{}); }
    bool Bool(bool truth) {
        JsonValue value;
        value.kind = JsonValue::kBool;
        value.truth = truth;
        return Add(value);
    }
    bool Integer(std::int32_t number) { return Integer64(number); }
    bool LongInteger(std::int64_t number, const char*, std::size_t) { return Integer64(number); }
    // Only the kind is kept: 1.5 becomes a kNumber without its digits.
    bool RawNumber(const char*, std::size_t) {
        JsonValue value;
        value.kind = JsonValue::kNumber;
        return Add(value);
    }
    bool String(const char* text, std::size_t size, bool) { return Add(Text(text, size)); }
    bool Key(const char* text, std::size_t size, bool) { return Add(Text(text, size)); }

    bool StartObject() { return Open(); }
    bool EndObject() { return Close(JsonValue::kObject); }
    bool StartArray() { return Open(); }
    bool EndArray() { return Close(JsonValue::kList); }

  private:
    static JsonValue Text(const char* text, std::size_t size) {
        JsonValue value;
        value.kind = JsonValue::kText;
        value.text = text;
        value.size = static_cast<std::uint32_t>(size);
        return value;
    }

    bool Integer64(std::int64_t number) {
        JsonValue value;
        value.kind = JsonValue::kInteger;
        value.integer = number;
        return Add(value);
    }

    // With no container open the value is the root; this also holds for the outermost container,
    // since Close pops its start before adding it.
    bool Add(const JsonValue& value) {
        if (starts_.empty()) {
            tree_.root_ = value;
            return true;
        }
        pending_.push_back(value);
        return true;
    }

    bool Open() {
        // Refusing level 257 stops the reader, and with it the recursion.
        if (starts_.size() >= kMaxNesting) return false;
        starts_.push_back(pending_.size());
        return true;
    }

    // For [1,[2,3]] the inner list closes first: values_ becomes 2, 3 and the list gets first 0,
    // size 2. The outer one then appends 1 and that list, and gets first 2, size 2.
    bool Close(JsonValue::Kind kind) {
        const std::size_t start = starts_.back();
        starts_.pop_back();
        JsonValue container;
        container.kind = kind;
        container.first = static_cast<std::uint32_t>(tree_.values_.size());
        const std::size_t count = pending_.size() - start;
        // Key and value each took a place in pending_, so four entries make two members.
        container.size = static_cast<std::uint32_t>(kind == JsonValue::kObject ? count / 2 : count);
        tree_.values_.insert(tree_.values_.end(), pending_.begin() + static_cast<std::ptrdiff_t>(start),
                             pending_.end());
        pending_.resize(start);
        return Add(container);
    }

    JsonTree& tree_;
    std::vector<JsonValue> pending_;
    std::vector<std::size_t> starts_;
};

bool JsonTree::Read(std::string text) {
    text_ = std::move(text);
    values_.clear();
    root_ = JsonValue{};
    // The reader takes a NUL byte for the end of the text, which JSON has no place for.
    bool read = std::memchr(text_.data(), '\0', text_.size()) == nullptr;
    if (read) {
        values_.reserve(text_.size() / 16 + 16);
        JsonInPlace reader(text_.data(), text_.size());
        Builder builder(*this);
        read = reader.Read(builder);
    }
    // For "[1] 2" the root and its values are already stored when the reader meets the 2, so both
    // are dropped.
    if (!read) {
        values_.clear();
        root_ = JsonValue{};
    }
    return read;
}

std::span<const JsonValue> JsonTree::Values(const JsonValue& list) const {
    if (!list.IsList()) return {};
    return {values_.data() + list.first, list.size};
}

// The pointer leads into values_, so it holds only until the next Read.
const JsonValue* JsonTree::Member(const JsonValue& object, std::string_view name) const {
    if (!object.IsObject()) return nullptr;
    for (std::uint32_t i = 0; i < object.size; ++i) {
        const MemberRef member = MemberAt(object, i);
        if (member.name.Text() == name) return &member.value;
    }
    return nullptr;
}

}  // namespace vellum
