#include "vellum/services/record_file.h"

#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>
#include <vector>

#include "vellum/ferrule/ferrule.h"

namespace vellum {

namespace {

// Files are written with their members in a fixed order; they are read into a sorted object, whose
// look-ups and inserts are logarithmic, so that a file of many keys is refused in linear-log time.
using Json = nlohmann::ordered_json;
using ReadJson = nlohmann::json;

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

class Decoder {
  public:
    bool Entries(const ReadJson& entries, HostDictionary& into, int depth) {
        if (depth >= kMaxDepth)
            return Fail("records are nested more than " + std::to_string(kMaxDepth) + " deep");
        if (!entries.is_array()) return Fail("entries are not a list");
        std::unordered_set<NameAtom> seen;
        for (const ReadJson& entry : entries) {
            if (!entry.is_object() || entry.size() != 3 || !entry.contains("key") ||
                !entry.contains("type") || !entry.contains("value")) {
                return Fail("an entry is not {key, type, value}");
            }
            const ReadJson& key_json = entry["key"];
            const ReadJson& type_json = entry["type"];
            if (!key_json.is_string() || !type_json.is_string())
                return Fail("an entry's key or type is not a text");
            const std::string& key_text = key_json.get_ref<const std::string&>();
            if (!Usable(key_text)) return Fail("an entry's key is empty or holds a NUL");
            const NameAtom key = KoNameGet(key_text.c_str());
            if (!seen.insert(key).second) return Fail("the key " + key_text + " appears twice in one record");
            if (key == EDictChainNextKey()) return Fail("the key NEXT belongs to the chain itself");
            if (!Value(key, key_text, type_json.get_ref<const std::string&>(), entry["value"], into, depth)) {
                return false;
            }
        }
        return true;
    }

    std::string error;

  private:
    bool Fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }

    static bool Usable(const std::string& text) {
        return !text.empty() && text.find('\0') == std::string::npos;
    }

    template <typename T>
    static bool Fits(const ReadJson& value) {
        if (value.is_number_unsigned()) {
            return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        }
        if (value.is_number_integer()) {
            const std::int64_t number = value.get<std::int64_t>();
            return number >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                   number <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
        }
        return false;
    }

    // Every key of a record is new (Entries refuses a key seen twice), so each entry goes straight after
    // the last: filling a record of many entries takes linear time.
    bool Value(NameAtom key, const std::string& key_text, const std::string& type, const ReadJson& value,
               HostDictionary& into, int depth) {
        EDict* const record = into.dict().RecordForNewKey();
        auto wrong = [&] { return "the value of " + key_text + " is not a " + type; };
        bool stored = false;
        if (type == "long") {
            if (!Fits<std::int32_t>(value)) return Fail(wrong());
            stored = EDictSetLong(record, key, value.get<std::int32_t>());
        } else if (type == "handle" || type == "type9") {
            if (!Fits<std::uint32_t>(value)) return Fail(wrong());
            if (type == "handle") {
                stored = EDictSetHandle(record, key, value.get<std::uint32_t>());
            } else {
                stored = EDictSetType9(record, key, value.get<std::uint32_t>());
            }
        } else if (type == "name") {
            if (value.is_null()) {
                stored = EDictSetName(record, key, 0);
            } else if (value.is_string() && Usable(value.get_ref<const std::string&>())) {
                // Not empty: a name without text is one that a record file cannot hold.
                stored = EDictSetName(record, key, KoNameGet(value.get_ref<const std::string&>().c_str()));
            } else {
                return Fail(wrong());
            }
        } else if (type == "string") {
            if (value.is_null()) {
                stored = EDictSetString(record, key, nullptr);
            } else if (value.is_string() &&
                       value.get_ref<const std::string&>().find('\0') == std::string::npos) {
                stored = EDictSetString(record, key, into.KeepText(value.get_ref<const std::string&>()));
            } else {
                return Fail(wrong());
            }
        } else if (type == "dict") {
            if (value.is_null()) {
                stored = EDictSetDict(record, key, nullptr);
            } else {
                HostDictionary& nested = into.AddChild();
                if (!Entries(value, nested, depth + 1)) return false;
                stored = EDictSetDict(record, key, DictEntryFromObject(&nested.dict()));
            }
        } else {
            return Fail("the entry " + key_text + " has the unknown type \"" + type + "\"");
        }
        if (!stored) return Fail("the entry " + key_text + " does not fit into the record");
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
    const ReadJson file = ReadJson::parse(text.begin(), text.end(), nullptr, false);
    if (file.is_discarded()) {
        error = "the text is not JSON";
        return nullptr;
    }
    if (!file.is_object() || !file.contains("format") || file["format"] != kFormat) {
        error = "it is not a record file";
        return nullptr;
    }
    if (!file.contains("version") || file["version"] != kVersion) {
        error = "its version is not " + std::to_string(kVersion);
        return nullptr;
    }
    if (!file.contains("entries")) {
        error = "it has no entries";
        return nullptr;
    }
    auto dictionary = std::make_unique<HostDictionary>();
    Decoder decoder;
    if (!decoder.Entries(file["entries"], *dictionary, 0)) {
        error = decoder.error;
        return nullptr;
    }
    return dictionary;
}

}  // namespace vellum
