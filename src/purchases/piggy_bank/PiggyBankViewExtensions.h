/*
 * Declares the scene components that give the piggy bank's views their look: one for the bank, one
 * for the offer and one for the tutorial. Each implements an extension interface and is driven by
 * its view. Initialize hands over the manager, and for the bank and the offer later calls pass the
 * state to show or the coins and items to animate. References to views, labels and the manager are
 * weak, so the components keep none of them alive.
 */
#pragma once

#include "engine/scene/Component.h"
#include "purchases/piggy_bank/PiggyBankViews.h"

namespace fizzmere {
// A forward declaration is enough, since this header only holds the class through Weak.
class SkeletonPlayer;
}

namespace fizzmere::popups {
class RewardGrid;
class UIProgressBar;
} // namespace fizzmere::popups

namespace fizzmere::purchases::piggy_bank {

/// The game's look of the bank: its labels, its progress bar, the piggy and the coins flying out of it.
class PiggyBankViewExtension : public Component, public IPiggyBankViewExtension
{
public:
    static constexpr std::string_view IDLE_ANIMATION = "PiggieBankIdleCoinPop";
    static constexpr std::string_view OPEN_ANIMATION = "PiggieBankFree";
    static constexpr std::string_view JUMPING_ANIMATION = "PiggiebankJumping";
    static constexpr std::string_view EMPTY_ANIMATION = "PiggieBankEmpty";
    /// Coins that fly at most, and for how long.
    static constexpr int MAX_FLYING_COINS = 10;
    static constexpr float COIN_FLIGHT_TIME = 0.75f;

    void Initialize(Ref<PiggyBankManager> manager) override;
    void ShowState(PiggyBankState state) override;
    // The count comes as an argument because a free opening has already claimed the content when
    // this runs, so the manager need not report the old number any more.
    Routine AnimateEmptying(int coins, bool paid) override;

    static void Describe(TypeBuilder<PiggyBankViewExtension>& type);

private:
    void UpdateLabels();
    void Play(std::string_view animation, bool loop);

    Weak<popups::UIProgressBar> progressBar;
    Weak<SceneObject> progressLabel;
    Weak<ui::UILabel> nextFreeOpenText;
    Weak<ui::UILabel> collectToOpenText;
    Weak<SkeletonPlayer> piggySkeletonAnimation;

    Weak<PiggyBankView> parentView;
    Weak<PiggyBankManager> manager;
};

class PiggyBankOfferViewExtension : public Component, public IPiggyBankOfferViewExtension
{
public:
    void Initialize(Ref<PiggyBankManager> manager) override;
    /// The grid animates the items that it shows.
    Routine AnimateItemsToInventory(std::vector<player_state::ItemAmount> items) override;

    static void Describe(TypeBuilder<PiggyBankOfferViewExtension>& type);

private:
    Weak<ui::UILabel> capacityIncreaseLabel;
    Weak<popups::RewardGrid> rewardGrid;

    Weak<PiggyBankOfferView> parentView;
    Weak<PiggyBankManager> manager;
};

// It stores neither the manager nor a parent view, so Initialize is its one chance to read the
// bank.
class PiggyBankTutorialViewExtension : public Component, public IPiggyBankTutorialViewExtension
{
public:
    void Initialize(Ref<PiggyBankManager> manager) override;

    static void Describe(TypeBuilder<PiggyBankTutorialViewExtension>& type);

private:
    Weak<ui::UILabel> nextFreeOpenLabel;
    Weak<ui::UILabel> collectIntervalLabel;
    Weak<ui::UILabel> buyOpenDescriptionLabel;
};

void RegisterPiggyBankViewExtensionTypes(TypeModule& module);

} // namespace fizzmere::purchases::piggy_bank
