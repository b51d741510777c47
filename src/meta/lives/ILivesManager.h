#pragma once

#include "core/object/Event.h"

#include <string>

namespace fizzmere::meta {

/// The rules of lives. Their number is the inventory's amount of "Life".
class ILivesManager : public virtual Object
{
public:
    /// Unlimited lives have begun, been extended or run out.
    Event<> UnlimitedLivesChanged;

    virtual int LifeRegenerationMaxCount() const = 0;
    bool HasUnlimitedLives() const { return GetTimeLeftForInfiniteLives() > 0; }
    virtual bool IsOutOfLives() const = 0;

    /// Does nothing when the player has none. A life taken is written to the store at once.
    virtual void UseLifeIfNotUnlimited(const std::string& analyticsTag) = 0;

    // In seconds; 0 when there is nothing to wait for.
    virtual int GetTimeLeftForInfiniteLives() const = 0;
    virtual int GetRegenerationTimeLeft() const = 0;
};

} // namespace fizzmere::meta
