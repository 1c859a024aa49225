/*
 * Writes records, names, message numbers and texts as readable one-line text. AppendEntries sets
 * up a Context and walks the record's slots; each entry passes through AppendEntry to AppendValue,
 * which picks the form by type and comes back through AppendDict for sub-records.
 * AppendReplyEntries uses the same path for just the entries in which a reply differs from its
 * request. The Append functions add to the caller's string, and the Format functions wrap them and
 * return a new one. Texts and sub-records are read through their wire addresses, so they must
 * still exist during the call.
 */
#include "wire/record_text.h"

#include <array>
#include <charconv>
#include <cstring>
#include <span>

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
    // Offsets count from the start of the record, not of the data area, so both ends need a test.
    // A value that ends exactly at kEDictSize is accepted.
    if (entry.offset < kEDictDataStart || entry.offset + entry.size > kEDictSize) return false;
    *bytes = Bytes(record) + entry.offset;
    *size = entry.size;
    return true;
}

// Built byte by byte, so neither the alignment of the value nor the machine's byte order matters:
// bytes 34 12 give 0x1234. Bytes after the fourth are ignored.
std::uint32_t ReadLittleEndian(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size && i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return value;
}

// Everything is appended to one text: the trace writes a line per record that crosses a port, and a
// text per part would cost more than the record's delivery.
template <typename Number>
void AppendDecimal(std::string& out, Number value) {
    // A 64-bit number takes at most 20 characters, sign included, so to_chars cannot run out of
    // room and its error code needs no test.
    char text[24];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    out.append(text, static_cast<std::size_t>(end.ptr - text));
}

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendHexByte(std::string& out, std::uint8_t byte) {
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0xf];
}

// Writes eight digits whatever the value, high byte first: 0x1a2b becomes 0x00001a2b.
void AppendHex(std::string& out, std::uint32_t value) {
    out += "0x";
    for (int shift = 24; shift >= 0; shift -= 8) AppendHexByte(out, static_cast<std::uint8_t>(value >> shift));
}

void AppendHexBytes(std::string& out, const std::uint8_t* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) AppendHexByte(out, bytes[i]);
}

// Letters, digits, '_', '.' and '-': a name of only these is written as it is. A table, as the trace
// looks at every character of every name it writes.
constexpr std::array<bool, 256> kPlainNameChars = [] {
    std::array<bool, 256> plain{};
    for (int c = 'a'; c <= 'z'; ++c) plain[static_cast<std::size_t>(c)] = true;
    for (int c = 'A'; c <= 'Z'; ++c) plain[static_cast<std::size_t>(c)] = true;
    for (int c = '0'; c <= '9'; ++c) plain[static_cast<std::size_t>(c)] = true;
    for (char c : {'_', '.', '-'}) plain[static_cast<unsigned char>(c)] = true;
    return plain;
}();

bool IsPlainNameChar(char c) {
    // Where char is signed, a byte above 0x7f would index before the table without the cast.
    return kPlainNameChars[static_cast<unsigned char>(c)];
}

// What one formatting call carries down into sub-records.
struct Context {
    Context(EntryStyle entry_style, HandleLabels* handle_labels, const EDict* record)
        : style(entry_style), labels(handle_labels), outer{record} {}
    EntryStyle style;
    // May be null; handles are then written as hex numbers instead of labels.
    HandleLabels* labels;
    // The records that enclose the one being written: the record and at most kMaxDictDepth levels.
    std::array<const EDict*, kMaxDictDepth + 1> outer;
    // Starts at 1 because the outermost record is already in outer.
    std::size_t outer_count = 1;
};

void AppendEntryList(std::string& out, const EDict& record, int depth, Context& context);

void AppendDict(std::string& out, const EDict* dict, int depth, Context& context) {
    if (dict == nullptr) {
        out += "null";
        return;
    }
    // Only enclosing records are compared, and each is dropped again once written. A sub-record
    // that stands under two keys side by side is therefore written twice, while one that leads
    // back to a record around it stops here.
    for (std::size_t i = 0; i < context.outer_count; ++i) {
        if (context.outer[i] == dict) {
            out += "{...}";  // a record that contains itself
            return;
        }
    }
    // This test also keeps outer from overflowing: a record met at depth 2 goes into index 3, the
    // last of the four places, and depth 3 is turned away before the push.
    if (depth >= kMaxDictDepth) {
        out += "{...}";
        return;
    }
    out += '{';
    context.outer[context.outer_count++] = dict;
    AppendEntryList(out, *dict, depth + 1, context);
    --context.outer_count;
    out += '}';
}

// ":type=" of the typed style, in one piece.
void AppendTypeLabel(std::string& out, std::uint16_t type) {
    switch (type) {
        case kEDictLong:
            out += ":long=";
            return;
        case kEDictDict:
            out += ":dict=";
            return;
        case kEDictName:
            out += ":name=";
            return;
        case kEDictString:
            out += ":text=";
            return;
        case kEDictHandle:
            out += ":handle=";
            return;
        default:
            out += ":t";
            AppendDecimal(out, type);
            out += '=';
    }
}

void AppendValue(std::string& out, const EDict& record, const EDictEntry& entry, int depth, Context& context) {
    if (context.style == EntryStyle::kTyped) {
        AppendTypeLabel(out, entry.type);
    } else {
        out += '=';
    }
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    // A value outside the data area, or narrower than its type, is malformed and not read.
    if (!ValueBytes(record, entry, &bytes, &size)) {
        out += '?';
        return;
    }
    // These types have no reading of their own, so their bytes are dumped in storage order. This
    // has to come before the size test, which concerns the known types.
    if (entry.type > kEDictHandle || entry.type == kEDictNone) {
        AppendHexBytes(out, bytes, size);
        return;
    }
    if (size < EDictTypeSize(entry.type)) {
        out += '?';
        return;
    }
    const std::uint32_t value = ReadLittleEndian(bytes, size);
    switch (entry.type) {
        case kEDictLong:
            AppendDecimal(out, static_cast<std::int32_t>(value));
            return;
        case kEDictDict:
            AppendDict(out, WireToAddress<const EDict>(value), depth, context);
            return;
        case kEDictName:
            AppendName(out, static_cast<NameAtom>(value));
            return;
        case kEDictString:
            AppendQuotedText(out, WireToAddress<const char>(value));
            return;
        default:
            if (context.labels != nullptr) {
                out += context.labels->Label(value);
            } else {
                AppendHex(out, value);
            }
    }
}

void AppendEntry(std::string& out, const EDict& record, const EDictEntry& entry, int depth, Context& context) {
    AppendName(out, entry.key);
    AppendValue(out, record, entry, depth, context);
}

void AppendEntryList(std::string& out, const EDict& record, int depth, Context& context) {
    bool first = true;
    for (const EDictEntry& entry : record.entries) {
        // Key 0 marks an empty slot, and such slots may lie between used ones. The space therefore
        // depends on first and not on the slot's position.
        if (entry.key == 0) continue;
        if (!first) out += ' ';
        first = false;
        AppendEntry(out, record, entry, depth, context);
    }
}

// The slots up to the last that holds a key: the rest are empty, and a search need not look there.
std::span<const EDictEntry> UsedSlots(const EDict& record) {
    // Keys in slots 0 and 2 give a span of 3 slots, so callers still have to skip key 0. The span
    // points into the record and must not outlive it.
    std::size_t used = std::size(record.entries);
    while (used > 0 && record.entries[used - 1].key == 0) --used;
    return {record.entries, used};
}

// A search for key 0 would find an empty slot, so callers test for 0 before they call.
const EDictEntry* FindEntry(std::span<const EDictEntry> slots, NameAtom key) {
    for (const EDictEntry& entry : slots) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

// Compares raw bytes, so for a text or sub-record the address counts and not what it leads to.
// Where the value lies in the data area makes no difference. Two values that both lie outside it
// are equal if type and size agree.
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

void AppendName(std::string& out, NameAtom name) {
    if (name == 0) {
        out += '0';
        return;
    }
    const char* text = KoNameGetString(name);
    if (text == nullptr || *text == '\0') {
        // An atom without a text is shown by its number, such as #412.
        out += '#';
        AppendDecimal(out, name);
        return;
    }
    // Plain only when it cannot be taken for a number, "#n" or a removed key.
    const bool plain_start = (*text >= 'a' && *text <= 'z') || (*text >= 'A' && *text <= 'Z') || *text == '_';
    const char* c = text;
    if (plain_start) {
        while (*c != '\0' && IsPlainNameChar(*c)) ++c;
    }
    // FILE.DAT goes out bare. 2nd and -x are quoted because of their first character, and MY FILE
    // because the scan stops at the space.
    if (!plain_start || *c != '\0') {
        AppendQuotedText(out, text);
        return;
    }
    out.append(text, static_cast<std::size_t>(c - text));
}

std::string FormatName(NameAtom name) {
    std::string text;
    AppendName(text, name);
    return text;
}

void AppendMessage(std::string& out, NameAtom message) {
    // A bare 30016 cannot be mistaken for a name: no name's atom lies in the host's range, and a
    // name that starts with a digit is quoted.
    if (hostmsg::IsHostMessage(message)) {
        AppendDecimal(out, message);
    } else {
        AppendName(out, message);
    }
}

std::string FormatMessage(NameAtom message) {
    std::string text;
    AppendMessage(text, message);
    return text;
}

void AppendQuotedText(std::string& out, const char* text) {
    if (text == nullptr) {
        out += "null";
        return;
    }
    out += '"';
    std::size_t length = 0;
    // The limit counts characters read, not written, so escapes can make the output longer. A text
    // of exactly 4096 characters stops at its NUL and gets no dots; one of 4097 loses its last
    // character and gets them.
    for (; text[length] != '\0' && length < kMaxTextLength; ++length) {
        const char c = text[length];
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The cast keeps bytes above 0x7f out of this branch where char is signed; they
                // are copied unchanged. Byte 7 is written as \x07.
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    out += "\\x";
                    AppendHexByte(out, static_cast<std::uint8_t>(c));
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    // The dots stand outside the quotes, so they cannot be taken for dots in the text itself.
    if (text[length] != '\0') out += "...";
}

std::string QuoteText(const char* text) {
    std::string quoted;
    AppendQuotedText(quoted, text);
    return quoted;
}

std::string HandleLabels::Label(std::uint32_t value) {
    std::string text;
    // A zero handle stays recognizable as zero and uses up no label number.
    if (value == 0) {
        AppendHex(text, 0);
        return text;
    }
    // Labels count from 1 in the order values are first seen: 500, 700, 500 give @1, @2, @1.
    // try_emplace leaves the number of a known value alone. Labels agree between lines only if the
    // same HandleLabels object is passed for them.
    auto [place, added] = labels_.try_emplace(value, labels_.size() + 1);
    text += '@';
    AppendDecimal(text, place->second);
    return text;
}

// Appends without clearing out or adding a leading space; separating it from earlier text is left
// to the caller.
void AppendEntries(std::string& out, const EDict& record, EntryStyle style, HandleLabels* labels) {
    Context context(style, labels, &record);
    AppendEntryList(out, record, 0, context);
}

std::string FormatEntries(const EDict& record, EntryStyle style, HandleLabels* labels) {
    std::string text;
    AppendEntries(text, record, style, labels);
    return text;
}

void AppendReplyEntries(std::string& out, const EDict& request, const EDict& reply, HandleLabels* labels) {
    Context context(EntryStyle::kTyped, labels, &reply);
    // out may already hold the beginning of a line, so a space is added only after something
    // written from this position on.
    const std::size_t start = out.size();
    auto separate = [&out, start] {
        if (out.size() != start) out += ' ';
    };
    const std::span<const EDictEntry> request_slots = UsedSlots(request);
    const std::span<const EDictEntry> reply_slots = UsedSlots(reply);
    // Changed and new entries come first, then the removed keys: a request with A=1 B=2 D=5 and a
    // reply with A=1 B=3 C=4 give B:long=3 C:long=4 -D.
    for (const EDictEntry& entry : reply_slots) {
        if (entry.key == 0) continue;
        // The lookup goes by key, so an entry that merely moved to another slot counts as neither
        // changed nor removed.
        const EDictEntry* before = FindEntry(request_slots, entry.key);
        if (before != nullptr && SameValue(request, *before, reply, entry)) continue;
        separate();
        AppendEntry(out, reply, entry, 0, context);
    }
    for (const EDictEntry& entry : request_slots) {
        if (entry.key == 0 || FindEntry(reply_slots, entry.key) != nullptr) continue;
        separate();
        out += '-';
        AppendName(out, entry.key);
    }
}

std::string FormatReplyEntries(const EDict& request, const EDict& reply, HandleLabels* labels) {
    std::string text;
    AppendReplyEntries(text, request, reply, labels);
    return text;
}
