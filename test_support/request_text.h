#pragma once
// RequestText: one recorded request as a line that a test table can hold, written by the one record
// printer (wire/record_text.h) in its untyped style:
//   "send ScTest 30013 SPRITENAME=SpA NOTIFY=0"
//   "post AppPort 30059 delay=0 NAME=dFirst"
#include <string>
#include <vector>

#include "wire/edict.h"
#include "wire/record_text.h"
#include "test_support/host_recorder.h"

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
    line += " " + FormatName(seen.port) + " " + FormatMessage(seen.message());
    if (seen.delivery == ferrule::Delivery::Post) line += " delay=" + std::to_string(seen.delay);
    const std::string entries = FormatEntries(seen.record, EntryStyle::kUntyped);
    if (!entries.empty()) line += " " + entries;
    return line;
}

inline std::vector<std::string> RequestTexts(const std::vector<RecordedRecord>& seen) {
    std::vector<std::string> lines;
    for (const RecordedRecord& record : seen) lines.push_back(RequestText(record));
    return lines;
}
