#pragma once

namespace fizzmere::cloud {

/// Whether the player waits for a backend request, which makes it give up sooner.
enum class RequestPriority
{
    Default = 0,
    /// The player is waiting for the answer.
    Interactive = 100,
};

} // namespace fizzmere::cloud
