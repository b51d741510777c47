#pragma once

#include "core/object/Event.h"
#include "core/routine/Routine.h"

#include <functional>
#include <optional>
#include <string>

// What the puzzle-game modules need of the game itself, handed to them at boot.

namespace fizzmere {
class Any;
}

namespace fizzmere::level {
class LevelProxy;
}

namespace fizzmere::game {

class IPlayerState : public virtual Object
{
public:
    virtual int FarthestUnlockedLevelIndex() const = 0;
    virtual int FarthestUnlockedLevelHumanNumber() const = 0;
    virtual bool IsPayingUser() const = 0;
    virtual bool IsVIP() const = 0;
    virtual int Lives() const = 0;
};

/// Simple dialogs for modules that know nothing of the view framework, to which a view handle is a plain object.
class IDialogViewProvider : public virtual Object
{
public:
    virtual Ref<Object> ShowProgressView(const std::string& message) = 0;

    /// The first button closes the view with 0, the second with 1.
    virtual Ref<Object> ShowMessageBox(const std::string& title, const std::string& message,
                                       const std::string& buttonName0,
                                       const std::optional<std::string>& buttonName1) = 0;

    /// None while the view is open.
    virtual Any GetViewResult(const Ref<Object>& viewState) = 0;
    virtual void CloseView(const Ref<Object>& viewHandle) = 0;
    virtual Routine WaitForClosingView(Ref<Object> viewHandle) = 0;
};

/// What the puzzle-game modules need of the game itself. Reading it before the boot has called Initialize throws.
class RiroraVava
{
public:
    class ILevelFlow : public virtual Object
    {
    public:
        /// Raised with a main level that has been completed for the first time.
        virtual EventToken SubscribeLevelUnlocked(std::function<void(const level::LevelProxy&)> handler) = 0;
        virtual void UnsubscribeLevelUnlocked(EventToken token) = 0;
    };

    class IUserSettings : public virtual Object
    {
    public:
        /// Saves, then starts the synchronizations without waiting for them.
        virtual void SaveLocalAndSyncCloud() = 0;
        virtual void SaveLocal() = 0;
    };

    /// Moments at which a module may bring its state up to date.
    class ISyncPoints : public virtual Object
    {
    public:
        /// The handler goes to two events, so unsubscribing takes both tokens.
        struct FadedToBlackSubscription
        {
            EventToken viewManager = EventToken::None;
            EventToken syncPoint = EventToken::None;
        };

        virtual EventToken SubscribeOnApplicationWillEnterForeground(std::function<void()> handler) = 0;
        virtual void UnsubscribeOnApplicationWillEnterForeground(EventToken token) = 0;

        /// At the end of the boot, and whenever a switch of views has faded the screen to black.
        virtual FadedToBlackSubscription SubscribeOnFadedToBlack(std::function<void()> handler) = 0;
        virtual void UnsubscribeOnFadedToBlack(FadedToBlackSubscription subscription) = 0;
    };

    class IRiroraVava : public virtual Object
    {
    public:
        virtual Ref<IPlayerState> PlayerState() const = 0;
        virtual Ref<IDialogViewProvider> DialogViews() const = 0;
        virtual Ref<ILevelFlow> LevelFlow() const = 0;
        virtual Ref<IUserSettings> UserSettings() const = 0;
        virtual Ref<ISyncPoints> SyncPoints() const = 0;
    };

    template <std::derived_from<IRiroraVava> T>
    static void Initialize()
    {
        Implementor() = New<T>();
    }

    static Ref<IPlayerState> PlayerState() { return Implementor()->PlayerState(); }
    static Ref<IDialogViewProvider> DialogViews() { return Implementor()->DialogViews(); }
    static Ref<ILevelFlow> LevelFlow() { return Implementor()->LevelFlow(); }
    static Ref<IUserSettings> UserSettings() { return Implementor()->UserSettings(); }
    static Ref<ISyncPoints> SyncPoints() { return Implementor()->SyncPoints(); }

private:
    static Ref<IRiroraVava>& Implementor();
};

} // namespace fizzmere::game
