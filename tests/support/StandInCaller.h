#pragma once

#include <cstdint>
#include <string>

namespace fizzmere {

/// Who is asking the stand-in backend's races and tournaments: the backend's device id, and the user id when signed
/// in.
struct StandInCaller
{
    std::string deviceId;
    std::string userId;
};

/// The clock of one answer of the stand-in backend, in Unix seconds.
struct StandInClock
{
    std::int64_t start = 0;
    std::int64_t now = 0;
};

} // namespace fizzmere
