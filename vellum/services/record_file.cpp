#include "vellum/services/record_file.h"

#include <array>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "vellum/ferrule/ferrule.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/json_tree.h"

namespace vellum {

namespace {

// Files are written with their members in a fixed order. They are read into one block of values that
// keeps each object's members in their order; an entry's three members are found by looking at them,
// and an object of more members is refused before any is looked at.
using Json = nlohmann::ordered_json;

constexpr std::string_view kFormat = "vellum-record";
constexpr int kVersion = 1;
constexpr int kMaxDepth = 32;
constexpr std::size_t kMaxText = 1u << 20;

class Encoder {
  public:
    bool Entries(const EDictInterface& record, Json& out) {
        if (ancestors_.size() >= kMaxDepth)
            return Fail("records are nested more than " + std::to_string(kMaxDepth) + " deep");
        for (const EDictInterface* ancestor : ancestors_) {
            if (ancestor == &record) return Fail("a record holds itself");
        }
        ancestors_.push_back(&record);
        out = Json::array();
        const int count = record.Count();
        for (int n = 0; n < count; ++n) {
            std::uint16_t type = 0;
            const NameAtom key = record.GetNth(n, &type);
            if (key == 0) break;
            const char* key_text = KoNameGetString(key);
            // Names without text (unique names) read back as an empty text, which names nothing.
            if (key_text == nullptr || *key_text == '\0')
                return Fail("the key #" + std::to_string(key) + " has no text");
            Json entry = Json::object();
            entry["key"] = key_text;
            if (!Value(record, key, key_text, type, entry)) return false;
            out.push_back(std::move(entry));
        }
        ancestors_.pop_back();
        return true;
    }

    std::string error;

  private:
    bool Fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }

    bool Text(const char* text, const char* key_text, Json& value) {
        if (text == nullptr) {
            value = nullptr;
            return true;
        }
        const std::size_t length = strnlen(text, kMaxText + 1);
        if (length > kMaxText) return Fail(std::string("the text of ") + key_text + " is too long");
        value = std::string(text, length);
        return true;
    }

    bool Value(const EDictInterface& record, NameAtom key, const char* key_text, std::uint16_t type,
               Json& entry) {
        Json value;
        switch (type) {
            case kEDictLong:
                entry["type"] = "long";
                value = record.GetLong(key);
                break;
            case kEDictDict: {
                entry["type"] = "dict";
                EDict* nested = record.GetDict(key);
                if (nested == nullptr) {
                    value = nullptr;
                } else if (!Entries(*DictObjectFromEntry(nested), value)) {
                    return false;
                }
                break;
            }
            case kEDictName: {
                entry["type"] = "name";
                const NameAtom name = record.GetName(key);
                if (name == 0) {
                    value = nullptr;
                } else {
                    const char* text = KoNameGetString(name);
                    if (text == nullptr || *text == '\0')
                        return Fail(std::string("the name under ") + key_text + " has no text");
                    value = text;
                }
                break;
            }
            case kEDictString:
                entry["type"] = "string";
                if (!Text(record.GetString(key), key_text, value)) return false;
                break;
            case kEDictHandle:
                entry["type"] = "handle";
                value = record.GetHandle(key);
                break;
            case kEDictType9:
                entry["type"] = "type9";
                value = record.GetType9(key);
                break;
            default:
                return Fail(std::string("the entry ") + key_text + " has the type " + std::to_string(type) +
                            ", which a record file cannot hold");
        }
        entry["value"] = std::move(value);
        return true;
    }

    std::vector<const EDictInterface*> ancestors_;
};

// The three members of an entry, found in one look at its members; null for each one it lacks.
struct EntryParts {
    const JsonValue* key = nullptr;
    const JsonValue* type = nullptr;
    const JsonValue* value = nullptr;
};

EntryParts Parts(const JsonTree& tree, const JsonValue& entry) {
    EntryParts parts;
    for (std::uint32_t i = 0; i < entry.size; ++i) {
        const JsonTree::MemberRef member = tree.MemberAt(entry, i);
        const std::string_view name = member.name.Text();
        const JsonValue** slot = name == "key" ? &parts.key : name == "type" ? &parts.type
                                : name == "value" ? &parts.value : nullptr;
        if (slot != nullptr && *slot == nullptr) *slot = &member.value;
    }
    return parts;
}

// The texts of the entries that become names (keys, and the values of name entries), each visited
// once, as far down as the decoder reads.
template <typename Visit>
void ForEachNameText(const JsonTree& tree, const JsonValue& entries, int depth, Visit&& visit) {
    if (depth >= kMaxDepth) return;
    for (const JsonValue& entry : tree.Values(entries)) {
        if (!entry.IsObject()) continue;
        const EntryParts parts = Parts(tree, entry);
        if (parts.key != nullptr && parts.key->IsText()) visit(parts.key->Text());
        if (parts.type == nullptr || !parts.type->IsText() || parts.value == nullptr) continue;
        const std::string_view type = parts.type->Text();
        if (type == "name" && parts.value->IsText()) visit(parts.value->Text());
        if (type == "dict") ForEachNameText(tree, *parts.value, depth + 1, visit);
    }
}

// True when the names the entries would give fit into the room the name table has left. Most files
// hold fewer name texts than that room, and are not looked up one by one.
bool NamesFit(const JsonTree& tree, const JsonValue& entries, std::string& error) {
    const std::size_t left = ferrule::NamesLeft();
    std::size_t texts = 0;
    ForEachNameText(tree, entries, 0, [&texts](std::string_view) { ++texts; });
    if (texts <= left) return true;
    std::unordered_set<std::string_view> fresh;
    ForEachNameText(tree, entries, 0, [&fresh](std::string_view text) {
        if (ferrule::FindName(text) == 0) fresh.insert(text);
    });
    if (fresh.size() <= left) return true;
    error = "it holds more new names than the name table has room for (" + std::to_string(left) + ")";
    return false;
}

class Decoder {
  public:
    explicit Decoder(const JsonTree& tree) : tree_(tree) {}

    bool Entries(const JsonValue& entries, HostDictionary& into, int depth) {
        if (depth >= kMaxDepth)
            return Fail("records are nested more than " + std::to_string(kMaxDepth) + " deep");
        if (!entries.IsList()) return Fail("entries are not a list");
        // A key seen in this record carries this record's mark; records at one depth are read one
        // after another, so each depth keeps one set of marks.
        std::vector<std::uint32_t>& marks = marks_[static_cast<std::size_t>(depth)];
        if (marks.empty()) marks.assign(std::size_t{1} << 16, 0);
        const std::uint32_t mark = ++last_mark_;
        for (const JsonValue& entry : tree_.Values(entries)) {
            if (!entry.IsObject() || entry.size != 3) return Fail("an entry is not {key, type, value}");
            const auto [key_json, type_json, value] = Parts(tree_, entry);
            if (key_json == nullptr || type_json == nullptr || value == nullptr) {
                return Fail("an entry is not {key, type, value}");
            }
            if (!key_json->IsText() || !type_json->IsText()) return Fail("an entry's key or type is not a text");
            const std::string_view key_text = key_json->Text();
            if (!Usable(key_text)) return Fail("an entry's key is empty or holds a NUL");
            const NameAtom key = ferrule::InternName(key_text);
            if (marks[key] == mark) {
                return Fail("the key " + std::string(key_text) + " appears twice in one record");
            }
            marks[key] = mark;
            if (key == EDictChainNextKey()) return Fail("the key NEXT belongs to the chain itself");
            if (!Value(key, key_text, type_json->Text(), *value, into, depth)) return false;
        }
        return true;
    }

    std::string error;

  private:
    bool Fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }

    const JsonTree& tree_;
    std::array<std::vector<std::uint32_t>, kMaxDepth> marks_;
    std::uint32_t last_mark_ = 0;

    static bool Usable(std::string_view text) {
        return !text.empty() && text.find('\0') == std::string_view::npos;
    }

    template <typename T>
    static bool Fits(const JsonValue& value) {
        return value.IsInteger() && value.integer >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
               value.integer <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
    }

    // Every key of a record is new (Entries refuses a key seen twice), so each entry goes straight after
    // the last: filling a record of many entries takes linear time.
    bool Value(NameAtom key, std::string_view key_text, std::string_view type, const JsonValue& value,
               HostDictionary& into, int depth) {
        EDict* const record = into.dict().RecordForNewKey();
        auto wrong = [&] { return "the value of " + std::string(key_text) + " is not a " + std::string(type); };
        bool stored = false;
        if (type == "long") {
            if (!Fits<std::int32_t>(value)) return Fail(wrong());
            stored = EDictSetLong(record, key, static_cast<std::int32_t>(value.integer));
        } else if (type == "handle" || type == "type9") {
            if (!Fits<std::uint32_t>(value)) return Fail(wrong());
            const auto number = static_cast<std::uint32_t>(value.integer);
            stored = type == "handle" ? EDictSetHandle(record, key, number) : EDictSetType9(record, key, number);
        } else if (type == "name") {
            if (value.IsNull()) {
                stored = EDictSetName(record, key, 0);
            } else if (value.IsText() && Usable(value.Text())) {
                // Not empty: a name without text is one that a record file cannot hold.
                stored = EDictSetName(record, key, ferrule::InternName(value.Text()));
            } else {
                return Fail(wrong());
            }
        } else if (type == "string") {
            if (value.IsNull()) {
                stored = EDictSetString(record, key, nullptr);
            } else if (value.IsText() && value.Text().find('\0') == std::string_view::npos) {
                stored = EDictSetString(record, key, into.KeepText(value.Text()));
            } else {
                return Fail(wrong());
            }
        } else if (type == "dict") {
            if (value.IsNull()) {
                stored = EDictSetDict(record, key, nullptr);
            } else {
                HostDictionary& nested = into.AddChild();
                if (!Entries(value, nested, depth + 1)) return false;
                stored = EDictSetDict(record, key, DictEntryFromObject(&nested.dict()));
            }
        } else {
            return Fail("the entry " + std::string(key_text) + " has the unknown type \"" + std::string(type) + "\"");
        }
        if (!stored) return Fail("the entry " + std::string(key_text) + " does not fit into the record");
        return true;
    }
};

}  // namespace

bool EncodeRecordFile(const EDictInterface& record, std::string& out, std::string& error) {
    Encoder encoder;
    Json entries;
    if (!encoder.Entries(record, entries)) {
        error = encoder.error;
        return false;
    }
    Json file = Json::object();
    file["format"] = kFormat;
    file["version"] = kVersion;
    file["entries"] = std::move(entries);
    try {
        out = file.dump(1);
        out += '\n';
    } catch (const Json::exception& exception) {
        error = std::string("a text cannot be written: ") + exception.what();
        return false;
    }
    return true;
}

std::unique_ptr<HostDictionary> DecodeRecordFile(std::string_view text, std::string& error) {
    // The values are read in place from a copy of the text that the tree keeps.
    JsonTree file;
    if (!file.Read(std::string(text))) {
        error = "the text is not JSON";
        return nullptr;
    }
    const JsonValue* format = file.Member(file.Root(), "format");
    if (format == nullptr || !format->IsText() || format->Text() != kFormat) {
        error = "it is not a record file";
        return nullptr;
    }
    const JsonValue* version = file.Member(file.Root(), "version");
    if (version == nullptr || !version->IsInteger() || version->integer != kVersion) {
        error = "its version is not " + std::to_string(kVersion);
        return nullptr;
    }
    const JsonValue* entries = file.Member(file.Root(), "entries");
    if (entries == nullptr) {
        error = "it has no entries";
        return nullptr;
    }
    // A file whose names would exhaust the name table is refused whole, before any of them is given.
    if (!NamesFit(file, *entries, error)) return nullptr;
    auto dictionary = std::make_unique<HostDictionary>();
    Decoder decoder(file);
    if (!decoder.Entries(*entries, *dictionary, 0)) {
        error = decoder.error;
        return nullptr;
    }
    return dictionary;
}

}  // namespace vellum
