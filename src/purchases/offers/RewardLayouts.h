#pragma once

#include "engine/scene/SceneObject.h"
#include "player_state/inventory/ItemAmount.h"
#include "purchases/offers/SpecialOfferMetaData.h"
#include "ui/views/UIView.h"

#include <vector>

namespace fizzmere::ui {
class UIGridLayout;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::purchases::offers {

class IAssetModel;
class IRewardInformationProvider;

/// Arranges an offer's contents: the coins in a label, every other item as a tile in a grid.
class IRewardLayout : public virtual Object
{
public:
    virtual Weak<SceneObject> LayoutObject() = 0;
    virtual void DoLayout(const std::vector<player_state::ItemAmount>& rewards,
                          IRewardInformationProvider& information) = 0;
    virtual void SetupGrid(int columns) = 0;
};

/// Either widget may be absent from a layout's template.
class RewardLayout : public Component, public IRewardLayout
{
public:
    Weak<SceneObject> LayoutObject() override { return Owner(); }
    void DoLayout(const std::vector<player_state::ItemAmount>& rewards,
                  IRewardInformationProvider& information) override;
    void SetupGrid(int columns) override;

    static void Describe(TypeBuilder<RewardLayout>& type);

private:
    Weak<ui::UIGridLayout> grid;
    Weak<ui::UILabel> coins;
};

class IRewardLayoutCreator : public virtual Object
{
public:
    /// Throws for a combination of items that no layout shows.
    virtual Weak<IRewardLayout> Create(const std::vector<player_state::ItemAmount>& rewards) = 0;
};

/// Coins and items, items alone, coins alone, or the feature's own items; the grid is 3 wide for many tiles.
class RewardLayoutCreator : public IRewardLayoutCreator
{
public:
    RewardLayoutCreator(Ref<IRewardInformationProvider> information, Ref<IAssetModel> assets)
        : information(std::move(information)), assets(std::move(assets))
    {}

    Weak<IRewardLayout> Create(const std::vector<player_state::ItemAmount>& rewards) override;

private:
    Ref<IRewardInformationProvider> information;
    Ref<IAssetModel> assets;
};

/// The game's part of the offer's reward view.
class ISpecialOfferRewardViewExtention : public virtual Object
{
public:
    virtual void Initialize(const std::vector<player_state::ItemAmount>& rewards) = 0;
    virtual Routine AnimateClaimRewards() = 0;
};

class ISpecialOfferRewardView : public virtual Object
{
public:
    virtual Weak<ui::UIView> View() = 0;
    virtual void Initialize(const std::vector<player_state::ItemAmount>& rewards) = 0;
};

/// Hands its rewards to the game's extension beside it, when there is one.
class SpecialOfferRewardView : public ui::ExtensibleView<ISpecialOfferRewardViewExtention>,
                               public ISpecialOfferRewardView
{
public:
    Weak<ui::UIView> View() override { return this; }
    void Initialize(const std::vector<player_state::ItemAmount>& rewards) override;

    static void Describe(TypeBuilder<SpecialOfferRewardView>& type);
};

void RegisterRewardLayoutTypes(TypeModule& module);

} // namespace fizzmere::purchases::offers
