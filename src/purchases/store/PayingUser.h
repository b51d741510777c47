#pragma once

#include "player_state/settings/SettingsPart.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::player_state {
class IUserSettings;
}

namespace fizzmere::purchases::iap {

/// The store's part of the user settings, "iap".
class PersistableState : public player_state::SettingsPart<PersistableState>
{
public:
    /// Once paying, always paying, on every device.
    void MergeFromOther(const PersistableState& newest, const PersistableState* last) override;

    /// At least one real-money purchase went through.
    bool isPayingUser = false;
};

class IUser : public virtual Object
{
public:
    virtual bool IsPayingUser() const = 0;

    /// Both save the user settings on the device.
    virtual void MarkAsPayingUser() = 0;
    virtual void MarkAsNotPayingUser() = 0;
};

/// Keeps nothing of its own: the flag lives in the user settings.
class User final : public IUser
{
public:
    explicit User(Ref<player_state::IUserSettings> userSettings) : userSettings(std::move(userSettings)) {}

    bool IsPayingUser() const override;
    void MarkAsPayingUser() override;
    void MarkAsNotPayingUser() override;

private:
    void SetPayingUser(bool value);

    Ref<player_state::IUserSettings> userSettings;
};

void RegisterPayingUserTypes(TypeModule& module);

} // namespace fizzmere::purchases::iap
