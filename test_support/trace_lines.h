#pragma once
// Helpers of the tests that read a trace: its lines, and a fresh record to send.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "wire/edict.h"

inline std::vector<std::string> TraceLines(const std::string& trace) {
    std::vector<std::string> lines;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline EDict FreshRecord(std::uint16_t message) {
    EDict record;
    EDictInit(&record);
    EDictSetMsg(&record, message);
    return record;
}
