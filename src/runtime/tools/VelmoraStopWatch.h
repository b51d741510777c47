#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace fizzmere::runtime {

/// Measures how long a piece of work really takes, and logs it.
class VelmoraStopWatch
{
public:
    static VelmoraStopWatch StartNew(std::string_view name);
    void End() const;

private:
    std::string name;
    std::chrono::steady_clock::time_point start;
};

} // namespace fizzmere::runtime
