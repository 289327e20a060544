// Where a run stands: the event (its place in the record of events) and the lines started until
// then. A replay from a snapshot passes the same places in the same order as the run did.
#pragma once

#include <compare>
#include <cstdint>

struct RunPlace {
    int64_t event = 0;
    int64_t lines = 0;
    auto operator<=>(const RunPlace&) const = default;
};
