#pragma once

#include "core/object/Ref.h"

#include <compare>
#include <functional>
#include <string>

// What the ad rules need of the game, and the name of a place in it where an ad may be offered.

namespace fizzmere::ads {

/// The name of a place in the game where an ad can be offered. Compares case-sensitively; any text is a context.
struct AdGroupContext
{
    static const AdGroupContext Popup;
    static const AdGroupContext MainMapButton;
    static const AdGroupContext VelmoraHub;
    static const AdGroupContext OutOfLives;
    static const AdGroupContext ShopView;
    static const AdGroupContext LevelObjective;
    static const AdGroupContext LevelStart;
    static const AdGroupContext InLevel;
    static const AdGroupContext OutOfMoves;
    static const AdGroupContext Aftermath;
    static const AdGroupContext RewardFlow;
    static const AdGroupContext Default;
    static const AdGroupContext Debug;

    AdGroupContext() = default;
    AdGroupContext(std::string value) : value(std::move(value)) {}
    AdGroupContext(const char* value) : value(value) {}

    operator const std::string&() const { return value; }
    const std::string& ToString() const { return value; }

    auto operator<=>(const AdGroupContext&) const = default;

    std::string value;
};

/// Pauses the game's music while an ad plays.
class IMusicControlProvider : public virtual Object
{
public:
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
};

/// Payers never see interstitials.
class IPayingUserProvider : public virtual Object
{
public:
    /// True once the player has made any store purchase.
    virtual bool IsPayingUser() const = 0;
};

/// How far the player has come, compared with the rules' required level.
class IGameProgressionProvider : public virtual Object
{
public:
    virtual int Get() const = 0;
};

/// Keeps the return from a full-screen ad from counting as the player coming back to the app.
class ISessionHandler : public virtual Object
{
public:
    virtual void PushIgnoreNextOnResumeEventIfNoNewIntent() = 0;
    virtual void PopIgnoreNextOnResumeEventIfNoNewIntent() = 0;
};

} // namespace fizzmere::ads

template <>
struct std::hash<fizzmere::ads::AdGroupContext>
{
    std::size_t operator()(const fizzmere::ads::AdGroupContext& context) const noexcept
    {
        return std::hash<std::string>{}(context.value);
    }
};
