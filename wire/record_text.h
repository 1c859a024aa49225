#pragma once
// Record text: the one way a record is written out as text, by the stand-in host's trace and by the
// tests that check requests. The trace's format is documented in vellum/README.md; the untyped style
// leaves out the type labels, for tables of expected requests.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "wire/edict.h"

enum class EntryStyle {
    kTyped,    // KEY:type=value
    kUntyped,  // KEY=value
};

// Labels handles "@1", "@2", ... in the order they are first written, so that a trace does not depend on
// where the host's memory happens to lie; no handle stays 0x00000000.
class HandleLabels {
  public:
    std::string Label(std::uint32_t value);

  private:
    std::unordered_map<std::uint32_t, std::size_t> labels_;
};

// The entries of a record in slot order, separated by single spaces. Handles are written in hex, or
// through `labels` when given.
std::string FormatEntries(const EDict& record, EntryStyle style = EntryStyle::kTyped,
                          HandleLabels* labels = nullptr);

// The entries of `reply` that are new or changed against `request`, then the removed keys as -KEY.
std::string FormatReplyEntries(const EDict& request, const EDict& reply, HandleLabels* labels = nullptr);

// A name as the trace writes it: its text when that starts with a letter or '_' and holds only letters,
// digits, '_', '.' and '-', else its text quoted; "#n" for a name without text; "0" for no name.
std::string FormatName(NameAtom name);

// A message field as the trace writes it: the number of a host message, else the message's name.
std::string FormatMessage(NameAtom message);

// A text in double quotes with '"', '\' and control characters escaped; "null" for no text. A text
// longer than 4096 characters (a whole printed page) is cut there and followed by "...".
std::string QuoteText(const char* text);

// The same texts appended to `out`, for a writer that builds a line at a time.
void AppendEntries(std::string& out, const EDict& record, EntryStyle style, HandleLabels* labels);
void AppendReplyEntries(std::string& out, const EDict& request, const EDict& reply, HandleLabels* labels);
void AppendName(std::string& out, NameAtom name);
void AppendMessage(std::string& out, NameAtom message);
void AppendQuotedText(std::string& out, const char* text);
