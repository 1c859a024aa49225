#include "wire/record_text.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "wire/host_messages.h"
#include "wire/wire_address.h"
#include "wire/names.h"

namespace {

// Longest text the trace copies out of a record; longer texts end in "...".
constexpr std::size_t kMaxTextLength = 4096;  // a whole printed page, such as a 26 x 26 puzzle
// Sub-records are written out this many levels deep.
constexpr int kMaxDictDepth = 3;

const std::uint8_t* Bytes(const EDict& record) {
    return reinterpret_cast<const std::uint8_t*>(&record);
}

// The bytes of an entry's value, or nothing when the entry points outside the data area.
bool ValueBytes(const EDict& record, const EDictEntry& entry, const std::uint8_t** bytes, std::size_t* size) {
    if (entry.offset < kEDictDataStart || entry.offset + entry.size > kEDictSize) return false;
    *bytes = Bytes(record) + entry.offset;
    *size = entry.size;
    return true;
}

std::uint32_t ReadLittleEndian(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size && i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return value;
}

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(value));
    return text;
}

std::string HexBytes(const std::uint8_t* bytes, std::size_t size) {
    std::string text;
    char pair[4];
    for (std::size_t i = 0; i < size; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned>(bytes[i]));
        text += pair;
    }
    return text;
}

bool IsPlainNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

// What one formatting call carries down into sub-records.
struct Context {
    EntryStyle style;
    HandleLabels* labels;
    std::vector<const EDict*> outer;  // the records that enclose the one being written
};

void AppendEntries(std::string& out, const EDict& record, int depth, Context& context);

std::string FormatDict(const EDict* dict, int depth, Context& context) {
    if (dict == nullptr) return "null";
    for (const EDict* enclosing : context.outer) {
        if (enclosing == dict) return "{...}";  // a record that contains itself
    }
    if (depth >= kMaxDictDepth) return "{...}";
    std::string text = "{";
    context.outer.push_back(dict);
    AppendEntries(text, *dict, depth + 1, context);
    context.outer.pop_back();
    text += "}";
    return text;
}

std::string TypeLabel(std::uint16_t type) {
    switch (type) {
        case kEDictLong:
            return "long";
        case kEDictDict:
            return "dict";
        case kEDictName:
            return "name";
        case kEDictString:
            return "text";
        case kEDictHandle:
            return "handle";
        default:
            return "t" + std::to_string(type);
    }
}

std::string FormatValue(const EDict& record, const EDictEntry& entry, int depth, Context& context) {
    const std::string label = context.style == EntryStyle::kTyped ? ":" + TypeLabel(entry.type) + "=" : "=";
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    // A value outside the data area, or narrower than its type, is malformed and not read.
    if (!ValueBytes(record, entry, &bytes, &size)) return label + "?";
    if (entry.type > kEDictHandle || entry.type == kEDictNone) return label + HexBytes(bytes, size);
    if (size < EDictTypeSize(entry.type)) return label + "?";
    const std::uint32_t value = ReadLittleEndian(bytes, size);
    switch (entry.type) {
        case kEDictLong:
            return label + std::to_string(static_cast<std::int32_t>(value));
        case kEDictDict:
            return label + FormatDict(WireToAddress<const EDict>(value), depth, context);
        case kEDictName:
            return label + FormatName(static_cast<NameAtom>(value));
        case kEDictString:
            return label + QuoteText(WireToAddress<const char>(value));
        default:
            return label + (context.labels != nullptr ? context.labels->Label(value) : Hex(value));
    }
}

std::string FormatEntry(const EDict& record, const EDictEntry& entry, int depth, Context& context) {
    return FormatName(entry.key) + FormatValue(record, entry, depth, context);
}

void AppendEntries(std::string& out, const EDict& record, int depth, Context& context) {
    bool first = true;
    for (const EDictEntry& entry : record.entries) {
        if (entry.key == 0) continue;
        if (!first) out += ' ';
        first = false;
        out += FormatEntry(record, entry, depth, context);
    }
}

const EDictEntry* FindEntry(const EDict& record, NameAtom key) {
    for (const EDictEntry& entry : record.entries) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

bool SameValue(const EDict& a, const EDictEntry& ea, const EDict& b, const EDictEntry& eb) {
    if (ea.type != eb.type || ea.size != eb.size) return false;
    const std::uint8_t* bytes_a = nullptr;
    const std::uint8_t* bytes_b = nullptr;
    std::size_t size_a = 0;
    std::size_t size_b = 0;
    const bool readable_a = ValueBytes(a, ea, &bytes_a, &size_a);
    const bool readable_b = ValueBytes(b, eb, &bytes_b, &size_b);
    if (readable_a != readable_b) return false;
    return !readable_a || std::memcmp(bytes_a, bytes_b, size_a) == 0;
}

}  // namespace

std::string FormatName(NameAtom name) {
    if (name == 0) return "0";
    const char* text = KoNameGetString(name);
    if (text == nullptr || *text == '\0') return "#" + std::to_string(name);
    // Plain only when it cannot be taken for a number, "#n" or a removed key.
    const bool plain_start = (*text >= 'a' && *text <= 'z') || (*text >= 'A' && *text <= 'Z') || *text == '_';
    if (!plain_start) return QuoteText(text);
    for (const char* c = text; *c != '\0'; ++c) {
        if (!IsPlainNameChar(*c)) return QuoteText(text);
    }
    return text;
}

std::string FormatMessage(NameAtom message) {
    if (hostmsg::IsHostMessage(message)) return std::to_string(message);
    return FormatName(message);
}

std::string QuoteText(const char* text) {
    if (text == nullptr) return "null";
    std::string quoted = "\"";
    std::size_t length = 0;
    for (; text[length] != '\0' && length < kMaxTextLength; ++length) {
        const char c = text[length];
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\x%02x",
                                  static_cast<unsigned>(static_cast<unsigned char>(c)));
                    quoted += escape;
                } else {
                    quoted += c;
                }
        }
    }
    quoted += '"';
    if (text[length] != '\0') quoted += "...";
    return quoted;
}

std::string HandleLabels::Label(std::uint32_t value) {
    if (value == 0) return Hex(0);
    auto [place, added] = labels_.try_emplace(value, labels_.size() + 1);
    return "@" + std::to_string(place->second);
}

std::string FormatEntries(const EDict& record, EntryStyle style, HandleLabels* labels) {
    std::string text;
    Context context{style, labels, {&record}};
    AppendEntries(text, record, 0, context);
    return text;
}

std::string FormatReplyEntries(const EDict& request, const EDict& reply, HandleLabels* labels) {
    std::string text;
    Context context{EntryStyle::kTyped, labels, {&reply}};
    auto append = [&text](const std::string& part) {
        if (!text.empty()) text += ' ';
        text += part;
    };
    for (const EDictEntry& entry : reply.entries) {
        if (entry.key == 0) continue;
        const EDictEntry* before = FindEntry(request, entry.key);
        if (before != nullptr && SameValue(request, *before, reply, entry)) continue;
        append(FormatEntry(reply, entry, 0, context));
    }
    for (const EDictEntry& entry : request.entries) {
        if (entry.key != 0 && FindEntry(reply, entry.key) == nullptr) append("-" + FormatName(entry.key));
    }
    return text;
}
