#pragma once
// What the personal-space activities read alike from their data sets through their scene clients.
// Inline, so that an activity's library needs nothing more of the hub's to link.
#include <cstdint>

#include "framework/scene_client/older_scene_client.h"
#include "wire/edict.h"

// The first row of the dictionary's table whose `field` holds the name `value`; -1 for none (and for
// the name 0, which no row is taken to hold).
inline std::int32_t FindTableRowByName(older::SceneClient& client, NameAtom dictionary, NameAtom field,
                                       NameAtom value) {
    if (value == 0) return -1;
    const std::int32_t rows = client.GetTableRowCount(dictionary, 1);
    for (std::int32_t row = 0; row < rows; ++row) {
        if (client.GetTableName(dictionary, field, row, 1) == value) return row;
    }
    return -1;
}
