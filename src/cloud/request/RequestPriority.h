#pragma once

namespace fizzmere::cloud {

enum class RequestPriority
{
    Default = 0,
    /// The player is waiting for the answer.
    Interactive = 100,
};

} // namespace fizzmere::cloud
