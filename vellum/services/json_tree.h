#pragma once
// JsonTree: a JSON text read in place into one block of values, for readers that look a value up by
// where it sits rather than take the values in order. Texts are cut out of the text the tree keeps, so
// a value's text lives as long as the tree.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vellum {

struct JsonValue {
    enum Kind : std::uint8_t { kNull, kBool, kInteger, kNumber, kText, kList, kObject };

    Kind kind = kNull;
    bool truth = false;         // kBool
    std::uint32_t size = 0;     // kText: bytes; kList: values; kObject: members
    std::uint32_t first = 0;    // kList, kObject: where its values (an object's: name, value, ...) start
    const char* text = nullptr;  // kText: its bytes, ended with a NUL
    std::int64_t integer = 0;   // kInteger: a number of at most 18 digits, without fraction or exponent

    bool IsNull() const { return kind == kNull; }
    bool IsText() const { return kind == kText; }
    bool IsList() const { return kind == kList; }
    bool IsObject() const { return kind == kObject; }
    bool IsInteger() const { return kind == kInteger; }
    std::string_view Text() const { return {text, size}; }
};

class JsonTree {
  public:
    // The most levels of lists and objects the tree reads, so that no nesting runs the stack out.
    static constexpr std::size_t kMaxNesting = 256;

    // Reads the whole text, which it keeps; false (and no values) when the text is not one JSON value,
    // holds a NUL byte, a text that is not UTF-8, or lists and objects nested more than kMaxNesting deep.
    bool Read(std::string text);

    const JsonValue& Root() const { return root_; }
    // The values of a list.
    std::span<const JsonValue> Values(const JsonValue& list) const;
    // The value of an object's first member of that name, or null.
    const JsonValue* Member(const JsonValue& object, std::string_view name) const;

    // The members of an object, a name and a value each.
    struct MemberRef {
        const JsonValue& name;
        const JsonValue& value;
    };
    MemberRef MemberAt(const JsonValue& object, std::uint32_t index) const {
        return {values_[object.first + 2 * index], values_[object.first + 2 * index + 1]};
    }

  private:
    class Builder;

    std::string text_;
    std::vector<JsonValue> values_;
    JsonValue root_;
};

}  // namespace vellum
