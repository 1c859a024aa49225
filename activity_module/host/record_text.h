#pragma once
// Record text: the one way a record is written out as text, by the stand-in host's trace and by the
// tests that check requests. The trace's format is documented in vellum/README.md; the untyped style
// leaves out the type labels, for tables of expected requests.
#include <string>

#include "host/edict.h"

enum class EntryStyle {
    kTyped,    // KEY:type=value
    kUntyped,  // KEY=value
};

// The entries of a record in slot order, separated by single spaces.
std::string FormatEntries(const EDict& record, EntryStyle style = EntryStyle::kTyped);

// The entries of `reply` that are new or changed against `request`, then the removed keys as -KEY.
std::string FormatReplyEntries(const EDict& request, const EDict& reply);

// A name as the trace writes it: its text when that starts with a letter or '_' and holds only letters,
// digits, '_', '.' and '-', else its text quoted; "#n" for a name without text; "0" for no name.
std::string FormatName(NameAtom name);

// A message field as the trace writes it: the number of a host message, else the message's name.
std::string FormatMessage(NameAtom message);

// A text in double quotes with '"', '\' and control characters escaped; "null" for no text. A text
// longer than 1024 characters is cut there and followed by "...".
std::string QuoteText(const char* text);
