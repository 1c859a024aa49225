#pragma once
// ContentQuery: one 30049 query of the content manager about an activity, sent on its port with the
// handle the personal-space activities were given; the reply's entries are read from the same record.
// The charts read the levels, rounds and mastery of every activity they show through it. Header-only,
// so that every activity that uses it links it without depending on the hub's library.
#include <algorithm>
#include <cstdint>

#include "host/host_request.h"
#include "learning/learning_keys.h"
#include "wire/edict.h"
#include "wire/host_messages.h"
#include "wire/ports/nav_port_keys.h"
#include "wire/ports/port_keys.h"

class ContentQuery {
  public:
    // `level` and `round` 0 leave them out (the activity's current ones).
    ContentQuery(NameAtom port, std::uint32_t handle, NameAtom activity, std::int32_t level = 0,
                 std::int32_t round = 0)
        : request_(hostmsg::kQuery) {
        request_.Name(navkey::ACTIVITY, activity);
        if (level != 0) request_.Long(navkey::LEVEL, level);
        if (round != 0) request_.Long(navkey::ROUND, round);
        request_.Long(portkey::HANDLE, static_cast<std::int32_t>(handle)).Send(port);
    }

    std::int32_t Long(NameAtom key) const { return EDictGetLong(&request_.record(), key); }
    bool Flag(NameAtom key) const { return EDictGetBool(&request_.record(), key); }
    // NUM_LEVELS and NUM_ROUNDS, never below 0.
    std::int32_t Levels() const { return std::max(0, Long(learnkey::NUM_LEVELS)); }
    std::int32_t Rounds() const { return std::max(0, Long(learnkey::NUM_ROUNDS)); }

  private:
    HostRequest request_;
};
