#pragma once

#include "map/side_buttons/SideMapButton.h"
#include "purchases/piggy_bank/PiggyBankManager.h"

namespace fizzmere {
class SkeletonPlayer;
}

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::map {

/// The piggy bank's button on the map's right: the coins against the capacity, a badge while it can be opened. A tap
/// shows the bank.
class PiggyBankSideMapButton : public SideMapButton
{
public:
    AreaSide Side() const override { return AreaSide::Right; }
    /// While the bank is active.
    bool VisibilityChecker(const Ref<Object>& data) const override;
    Vector2 Size() const override;
    Ref<Object> Data() const override { return nullptr; }

    static void Describe(TypeBuilder<PiggyBankSideMapButton>& type);

protected:
    /// The game's look of the bank's state.
    virtual void ShowState(purchases::piggy_bank::PiggyBankManager::PiggyBankState state) = 0;

    void Setup() override;
    void TearDown() override;
    void OnDisabled() override;

private:
    void UpdateButton();
    void ShowView();

    Weak<SceneObject> piggyBankBadge;
    Weak<ui::UILabel> contentLabel;
    Ref<Fiber> showViewFiber;
    Weak<purchases::piggy_bank::PiggyBankManager> piggyBankManager;
};

/// The game's piggy on the button: free in the two opening states, locked otherwise.
class FZMPiggyBankSideMapButton : public PiggyBankSideMapButton
{
public:
    static constexpr std::string_view LOCKED_ANIMATION = "PiggieBankOneframeLock";
    static constexpr std::string_view UNLOCKED_ANIMATION = "PiggieBankOneFrameFree";

    static void Describe(TypeBuilder<FZMPiggyBankSideMapButton>& type);

protected:
    void ShowState(purchases::piggy_bank::PiggyBankManager::PiggyBankState state) override;

private:
    Weak<SkeletonPlayer> piggy;
};

} // namespace fizzmere::map
