#pragma once

namespace fizzmere::game {

/// A switch that counts how often it was turned off: `+= false` adds a level, `+= true` removes one if there is one.
class NestedEnabler
{
public:
    constexpr explicit NestedEnabler(bool enabled) : disabledCounter(enabled ? 0 : 1) {}

    constexpr bool Enabled() const { return disabledCounter == 0; }
    constexpr operator bool() const { return Enabled(); }

    constexpr NestedEnabler& operator+=(bool enable)
    {
        if (!enable)
            ++disabledCounter;
        else if (disabledCounter > 0)
            --disabledCounter;
        return *this;
    }
    constexpr NestedEnabler operator+(bool enable) const { return NestedEnabler(*this) += enable; }

private:
    int disabledCounter;
};

struct RequestControl
{
    /// While this is on, the request runner and the loading of managed asset bundles wait.
    static inline NestedEnabler IsRequestsBlocked{true};
};

} // namespace fizzmere::game
