#pragma once
// RequestText: one recorded request as a line that a test table can hold:
//   "send ScTest 30013 SPRITENAME=SpA NOTIFY=0"
//   "post AppPort 30059 delay=0 NAME=dFirst"
// Entries follow in slot order; names show as their text ("#n" for a name without text, "0" for none),
// integers in decimal, texts in double quotes, records and handles as "@" with the address in hex.
#include <cstdio>
#include <string>
#include <vector>

#include "host/edict.h"
#include "host/tests/host_recorder.h"
#include "vellum/ferrule/ferrule.h"

inline std::string NameText(NameAtom name) {
    if (name == 0) return "0";
    const char* text = KoNameGetString(name);
    if (text == nullptr || *text == '\0') return "#" + std::to_string(name);
    return text;
}

inline std::string EntryValueText(const EDict& record, NameAtom key, std::uint16_t type) {
    switch (type) {
        case kEDictLong:
            return std::to_string(EDictGetLong(&record, key));
        case kEDictName:
            return NameText(EDictGetName(&record, key));
        case kEDictString: {
            const char* text = EDictGetString(&record, key);
            return text == nullptr ? "null" : "\"" + std::string(text) + "\"";
        }
        default: {
            char hex[16];
            std::snprintf(hex, sizeof hex, "@%x", static_cast<unsigned>(EDictGetHandle(&record, key)));
            return hex;
        }
    }
}

inline std::string RequestText(const RecordedRecord& seen) {
    std::string line;
    switch (seen.delivery) {
        case ferrule::Delivery::Send:
            line = "send";
            break;
        case ferrule::Delivery::Post:
            line = "post";
            break;
        case ferrule::Delivery::Delivered:
            line = "delivered";
            break;
        case ferrule::Delivery::Event:
            line = "event";
            break;
        case ferrule::Delivery::Reply:
            line = "reply";
            break;
    }
    line += " " + NameText(seen.port) + " ";
    const NameAtom message = seen.message();
    line += message >= 30001 && message <= 30086 ? std::to_string(message) : NameText(message);
    if (seen.delivery == ferrule::Delivery::Post) line += " delay=" + std::to_string(seen.delay);
    for (int n = 0; n < EDictCount(&seen.record); ++n) {
        std::uint16_t type = 0;
        const NameAtom key = EDictGetNth(&seen.record, n, &type);
        line += " " + NameText(key) + "=" + EntryValueText(seen.record, key, type);
    }
    return line;
}

inline std::vector<std::string> RequestTexts(const std::vector<RecordedRecord>& seen) {
    std::vector<std::string> lines;
    for (const RecordedRecord& record : seen) lines.push_back(RequestText(record));
    return lines;
}
