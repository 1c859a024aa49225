#pragma once
// Record files: the host's format for a dictionary written through FileIOPort (30073) and read back
// (30013). It is JSON that keeps the entries in their order, with their types and nesting, and names
// as their texts, so that a record read back holds the same entries as the one written:
//
//   {"format": "vellum-record", "version": 1,
//    "entries": [{"key": "ID", "type": "name", "value": "PM"},
//                {"key": "LEVEL", "type": "long", "value": 3},
//                {"key": "SESSION", "type": "dict", "value": [ ...entries... ]}]}
//
// Types: "long" (signed 32-bit), "name" (a non-empty text, or null for no name), "string" (text or null),
// "handle" and "type9" (unsigned 32-bit), "dict" (a list of entries, or null). data/README.md describes it in
// full.
#include <memory>
#include <string>
#include <string_view>

#include "wire/edict_chain.h"
#include "vellum/services/host_dictionary.h"

namespace vellum {

// The record (and the dictionaries its dict entries hold, which are EDictInterface objects) as a
// record file; false (with the reason) when an entry cannot be kept: a key or name without text, a
// text that is not UTF-8, a type the format has no place for, a dictionary that holds itself.
bool EncodeRecordFile(const EDictInterface& record, std::string& out, std::string& error);

// The dictionary that a record file holds; null (with the reason) when the file is damaged.
std::unique_ptr<HostDictionary> DecodeRecordFile(std::string_view text, std::string& error);

// The largest record file that the host reads.
inline constexpr std::size_t kMaxRecordFileBytes = 16u << 20;

}  // namespace vellum
