#include "vellum/services/record_file.h"

#include <rapidjson/document.h>

#include <array>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "vellum/ferrule/ferrule.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/utf8_check.h"

namespace vellum {

namespace {

// Files are written with their members in a fixed order. They are read by a parser that builds its
// values in one memory pool and keeps each object's members in their order; an entry's three members
// are found by looking at them, and an object of more members is refused before any is looked at.
using Json = nlohmann::ordered_json;
using ReadJson = rapidjson::Value;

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

std::string_view Text(const ReadJson& value) {
    return {value.GetString(), value.GetStringLength()};
}

// The member of an object of that name, or null.
const ReadJson* Member(const ReadJson& object, std::string_view name) {
    for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
        if (Text(member->name) == name) return &member->value;
    }
    return nullptr;
}

// The three members of an entry, found in one look at its members; null for each one it lacks.
struct EntryParts {
    const ReadJson* key = nullptr;
    const ReadJson* type = nullptr;
    const ReadJson* value = nullptr;
};

EntryParts Parts(const ReadJson& entry) {
    EntryParts parts;
    for (auto member = entry.MemberBegin(); member != entry.MemberEnd(); ++member) {
        const std::string_view name = Text(member->name);
        const ReadJson** slot = name == "key" ? &parts.key : name == "type" ? &parts.type
                                : name == "value" ? &parts.value : nullptr;
        if (slot != nullptr && *slot == nullptr) *slot = &member->value;
    }
    return parts;
}

// The texts of the entries that become names (keys, and the values of name entries), each visited
// once, as far down as the decoder reads.
template <typename Visit>
void ForEachNameText(const ReadJson& entries, int depth, Visit&& visit) {
    if (depth >= kMaxDepth || !entries.IsArray()) return;
    for (const ReadJson& entry : entries.GetArray()) {
        if (!entry.IsObject()) continue;
        const EntryParts parts = Parts(entry);
        if (parts.key != nullptr && parts.key->IsString()) visit(Text(*parts.key));
        if (parts.type == nullptr || !parts.type->IsString() || parts.value == nullptr) continue;
        const std::string_view type = Text(*parts.type);
        if (type == "name" && parts.value->IsString()) visit(Text(*parts.value));
        if (type == "dict") ForEachNameText(*parts.value, depth + 1, visit);
    }
}

// True when the names the entries would give fit into the room the name table has left. Most files
// hold fewer name texts than that room, and are not looked up one by one.
bool NamesFit(const ReadJson& entries, std::string& error) {
    const std::size_t left = ferrule::NamesLeft();
    std::size_t texts = 0;
    ForEachNameText(entries, 0, [&texts](std::string_view) { ++texts; });
    if (texts <= left) return true;
    std::unordered_set<std::string_view> fresh;
    ForEachNameText(entries, 0, [&fresh](std::string_view text) {
        if (ferrule::FindName(text) == 0) fresh.insert(text);
    });
    if (fresh.size() <= left) return true;
    error = "it holds more new names than the name table has room for (" + std::to_string(left) + ")";
    return false;
}

// Whether the text holds a \u escape of a low surrogate that follows no escape of a high one. The reader
// would make it three bytes that are not UTF-8, and a record holding them could never be written again.
bool HasLoneLowSurrogate(std::string_view text) {
    const auto hex4 = [text](std::size_t at, std::uint32_t& unit) {
        if (at + 4 > text.size()) return false;
        unit = 0;
        for (std::size_t i = at; i < at + 4; ++i) {
            const char c = text[i];
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0) return false;
            unit = unit * 16 + static_cast<std::uint32_t>(digit);
        }
        return true;
    };
    std::size_t high_ends_at = std::string_view::npos;  // where the last escape of a high surrogate ended
    for (std::size_t at = text.find('\\'); at != std::string_view::npos; at = text.find('\\', at)) {
        if (at + 1 >= text.size()) break;
        if (text[at + 1] != 'u') {
            at += 2;  // any other escape, an escaped backslash among them
            continue;
        }
        std::uint32_t unit = 0;
        if (!hex4(at + 2, unit)) {
            at += 2;
            continue;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF && high_ends_at != at) return true;
        high_ends_at = unit >= 0xD800 && unit <= 0xDBFF ? at + 6 : std::string_view::npos;
        at += 6;
    }
    return false;
}

class Decoder {
  public:
    bool Entries(const ReadJson& entries, HostDictionary& into, int depth) {
        if (depth >= kMaxDepth)
            return Fail("records are nested more than " + std::to_string(kMaxDepth) + " deep");
        if (!entries.IsArray()) return Fail("entries are not a list");
        // A key seen in this record carries this record's mark; records at one depth are read one
        // after another, so each depth keeps one set of marks.
        std::vector<std::uint32_t>& marks = marks_[static_cast<std::size_t>(depth)];
        if (marks.empty()) marks.assign(std::size_t{1} << 16, 0);
        const std::uint32_t mark = ++last_mark_;
        for (const ReadJson& entry : entries.GetArray()) {
            if (!entry.IsObject() || entry.MemberCount() != 3) return Fail("an entry is not {key, type, value}");
            const auto [key_json, type_json, value] = Parts(entry);
            if (key_json == nullptr || type_json == nullptr || value == nullptr) {
                return Fail("an entry is not {key, type, value}");
            }
            if (!key_json->IsString() || !type_json->IsString()) return Fail("an entry's key or type is not a text");
            const std::string_view key_text = Text(*key_json);
            if (!Usable(key_text)) return Fail("an entry's key is empty or holds a NUL");
            const NameAtom key = ferrule::InternName(key_text);
            if (marks[key] == mark) {
                return Fail("the key " + std::string(key_text) + " appears twice in one record");
            }
            marks[key] = mark;
            if (key == EDictChainNextKey()) return Fail("the key NEXT belongs to the chain itself");
            if (!Value(key, key_text, Text(*type_json), *value, into, depth)) return false;
        }
        return true;
    }

    std::string error;

  private:
    bool Fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }

    std::array<std::vector<std::uint32_t>, kMaxDepth> marks_;
    std::uint32_t last_mark_ = 0;

    static bool Usable(std::string_view text) {
        return !text.empty() && text.find('\0') == std::string_view::npos;
    }

    template <typename T>
    static bool Fits(const ReadJson& value) {
        if (value.IsUint64()) {
            return value.GetUint64() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        }
        if (value.IsInt64()) {
            const std::int64_t number = value.GetInt64();
            return number >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                   number <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
        }
        return false;
    }

    // Every key of a record is new (Entries refuses a key seen twice), so each entry goes straight after
    // the last: filling a record of many entries takes linear time.
    bool Value(NameAtom key, std::string_view key_text, std::string_view type, const ReadJson& value,
               HostDictionary& into, int depth) {
        EDict* const record = into.dict().RecordForNewKey();
        auto wrong = [&] { return "the value of " + std::string(key_text) + " is not a " + std::string(type); };
        bool stored = false;
        if (type == "long") {
            if (!Fits<std::int32_t>(value)) return Fail(wrong());
            stored = EDictSetLong(record, key, static_cast<std::int32_t>(value.GetInt64()));
        } else if (type == "handle" || type == "type9") {
            if (!Fits<std::uint32_t>(value)) return Fail(wrong());
            const auto number = static_cast<std::uint32_t>(value.GetUint64());
            stored = type == "handle" ? EDictSetHandle(record, key, number) : EDictSetType9(record, key, number);
        } else if (type == "name") {
            if (value.IsNull()) {
                stored = EDictSetName(record, key, 0);
            } else if (value.IsString() && Usable(Text(value))) {
                // Not empty: a name without text is one that a record file cannot hold.
                stored = EDictSetName(record, key, ferrule::InternName(Text(value)));
            } else {
                return Fail(wrong());
            }
        } else if (type == "string") {
            if (value.IsNull()) {
                stored = EDictSetString(record, key, nullptr);
            } else if (value.IsString() && Text(value).find('\0') == std::string_view::npos) {
                stored = EDictSetString(record, key, into.KeepText(Text(value)));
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
    // The parser takes a NUL byte for the end of the text, which JSON has no place for; nested values
    // are parsed without recursion, so that no nesting of the text can run the stack out.
    // The values are read in place from a copy of the text that lives as long as they do.
    std::string buffer(text);
    rapidjson::Document file;
    constexpr unsigned kFlags = rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag;
    if (text.find('\0') != std::string_view::npos || !IsUtf8(text) || HasLoneLowSurrogate(text) ||
        file.ParseInsitu<kFlags>(buffer.data()).HasParseError()) {
        error = "the text is not JSON";
        return nullptr;
    }
    const ReadJson* format = file.IsObject() ? Member(file, "format") : nullptr;
    if (format == nullptr || !format->IsString() || Text(*format) != kFormat) {
        error = "it is not a record file";
        return nullptr;
    }
    const ReadJson* version = Member(file, "version");
    if (version == nullptr || !version->IsInt64() || version->GetInt64() != kVersion) {
        error = "its version is not " + std::to_string(kVersion);
        return nullptr;
    }
    const ReadJson* entries = Member(file, "entries");
    if (entries == nullptr) {
        error = "it has no entries";
        return nullptr;
    }
    // A file whose names would exhaust the name table is refused whole, before any of them is given.
    if (!NamesFit(*entries, error)) return nullptr;
    auto dictionary = std::make_unique<HostDictionary>();
    Decoder decoder;
    if (!decoder.Entries(*entries, *dictionary, 0)) {
        error = decoder.error;
        return nullptr;
    }
    return dictionary;
}

}  // namespace vellum
