#pragma once

#include "core/math/Color.h"
#include "core/object/Event.h"
#include "purchases/offers/SpecialOfferMetaData.h"
#include "ui/views/UIView.h"

// The popup of one special offer.

namespace fizzmere {
class Texture;
}

namespace fizzmere::ui {
class UILabel;
class UITextureQuad;
} // namespace fizzmere::ui

namespace fizzmere::purchases::offers {

class ISpecialOffer;
class IRewardLayout;
class ISpecialOfferRewardView;

/// What one label of the offer view shows and how it differs from its template.
struct LabelConfigDTO
{
    LabelConfigDTO() = default;
    LabelConfigDTO(bool showLabel, const LabelConfig& style, std::string text, SpecialOfferTypeEnum offerType);

    bool showLabel = false;
    bool overrideColor = false;
    Color labelColor;
    bool overrideStrokeColor = false;
    Color strokeColor;
    bool enableShadow = false;
    /// Empty keeps the template's text.
    std::string text;
    SpecialOfferTypeEnum offerType = SpecialOfferTypeEnum::IAP;
};

/// One offer's popup: its picture, prices, discount, timer, purchases left and contents.
class ISpecialOfferView : public virtual Object
{
public:
    Event<> OnAcceptButtonClicked;
    Event<> OnDismissButtonClicked;

    virtual Weak<ui::UIView> View() = 0;
    virtual void SetTexture(Ref<Texture> texture) = 0;
    virtual void SetTimeLeft(const std::string& text) = 0;
    /// The layout moves below the view's reward pivot.
    virtual void SetRewardContent(const Weak<IRewardLayout>& layout) = 0;
    virtual void SetVisibilityOnDismissButton(bool visible) = 0;
    virtual void SetPurchasesLeft(int purchasesLeft) = 0;
    virtual void SetupNewPrice(const LabelConfigDTO& config) = 0;
    virtual void SetupOldPrice(const LabelConfigDTO& config) = 0;
    virtual void SetupReductionLabels(const LabelConfigDTO& first, const LabelConfigDTO& second) = 0;
    virtual void SetupBuyNow(const LabelConfigDTO& config) = 0;
    virtual void SetupTimer(const LabelConfigDTO& config) = 0;
    virtual void SetupPurchaseCount(const LabelConfigDTO& config) = 0;
    /// 1 when bought, 0 otherwise.
    virtual void CloseView(int result) = 0;
};

class SpecialOfferView : public ui::UIView, public ISpecialOfferView
{
public:
    Weak<ui::UIView> View() override { return this; }
    void SetTexture(Ref<Texture> texture) override;
    void SetTimeLeft(const std::string& text) override;
    void SetRewardContent(const Weak<IRewardLayout>& layout) override;
    void SetVisibilityOnDismissButton(bool visible) override;
    void SetPurchasesLeft(int purchasesLeft) override;
    void SetupNewPrice(const LabelConfigDTO& config) override;
    void SetupOldPrice(const LabelConfigDTO& config) override;
    void SetupReductionLabels(const LabelConfigDTO& first, const LabelConfigDTO& second) override;
    void SetupBuyNow(const LabelConfigDTO& config) override;
    void SetupTimer(const LabelConfigDTO& config) override;
    void SetupPurchaseCount(const LabelConfigDTO& config) override;
    void CloseView(int result) override;

    /// Shows or hides the label by the config, replaces its text unless the config's is empty, and restyles it.
    static void SetupLabel(ui::UILabel& label, const LabelConfigDTO& config);

    static void Describe(TypeBuilder<SpecialOfferView>& type);

private:
    void AcceptButtonClicked() { OnAcceptButtonClicked.Raise(); }
    void DismissButtonClicked() { OnDismissButtonClicked.Raise(); }
    /// Picks the pivot of the offer's currency, and sets up its first label.
    static void SetupPrice(const LabelConfigDTO& config, const Weak<SceneObject>& iapPivot,
                           const Weak<SceneObject>& coinsPivot);

    Weak<ui::UILabel> buyNow;
    Weak<SceneObject> priceNewIapPivot;
    Weak<SceneObject> priceNewCoinsPivot;
    Weak<SceneObject> priceOldIapPivot;
    Weak<SceneObject> priceOldCoinsPivot;
    Weak<ui::UILabel> priceReductionLabel1;
    Weak<ui::UILabel> priceReductionLabel2;
    Weak<SceneObject> dismissButton;
    Weak<SceneObject> rewardLayoutPivot;
    Weak<ui::UITextureQuad> texture;
    Weak<ui::UILabel> timeLeft;
    Weak<SceneObject> purchaseCounterPivot;
    Weak<ui::UILabel> purchasesLeftCounter;
    Weak<ui::UILabel> purchasesLeftLabel;
};

/// Makes the offers' views and layouts from their templates under "SpecialOffers/", and their reward items as the
/// grids on cream paper show them. The scene owns what it makes; each is none when its template lacks the component.
class IAssetModel : public virtual Object
{
public:
    virtual Weak<SceneObject> CreateRewardItemTemplate() = 0;
    virtual Weak<IRewardLayout> CreateRewardLayoutBoostersAndCoins() = 0;
    virtual Weak<IRewardLayout> CreateRewardLayoutBoostersOnly() = 0;
    virtual Weak<IRewardLayout> CreateRewardLayoutCoinsOnly() = 0;
    virtual Weak<ISpecialOfferRewardView> CreateSpecialOfferRewardView() = 0;
    virtual Weak<ISpecialOfferView> CreateSpecialOfferPricePositionOnBuyButtonView() = 0;
    virtual Weak<ISpecialOfferView> CreateSpecialOfferPricePositionToTheRightView() = 0;
    virtual Weak<IRewardLayout> CreateRewardLayoutFeatureSpecificItemsOnly() = 0;
};

class AssetModel : public IAssetModel
{
public:
    Weak<SceneObject> CreateRewardItemTemplate() override;
    Weak<IRewardLayout> CreateRewardLayoutBoostersAndCoins() override;
    Weak<IRewardLayout> CreateRewardLayoutBoostersOnly() override;
    Weak<IRewardLayout> CreateRewardLayoutCoinsOnly() override;
    Weak<ISpecialOfferRewardView> CreateSpecialOfferRewardView() override;
    Weak<ISpecialOfferView> CreateSpecialOfferPricePositionOnBuyButtonView() override;
    Weak<ISpecialOfferView> CreateSpecialOfferPricePositionToTheRightView() override;
    Weak<IRewardLayout> CreateRewardLayoutFeatureSpecificItemsOnly() override;
};

class ISpecialOfferViewFactory : public virtual Object
{
public:
    /// Throws for a template value that has no view.
    virtual Weak<ISpecialOfferView> CreateView(const Ref<ISpecialOffer>& offer, SpecialOfferTemplate viewTemplate) = 0;
    virtual Weak<ISpecialOfferRewardView> CreateRewardView(const Ref<ISpecialOffer>& offer) = 0;
};

class SpecialOfferViewFactory : public ISpecialOfferViewFactory
{
public:
    explicit SpecialOfferViewFactory(Ref<IAssetModel> assets) : assets(std::move(assets)) {}

    Weak<ISpecialOfferView> CreateView(const Ref<ISpecialOffer>& offer, SpecialOfferTemplate viewTemplate) override;
    Weak<ISpecialOfferRewardView> CreateRewardView(const Ref<ISpecialOffer>& offer) override;

private:
    Ref<IAssetModel> assets;
};

void RegisterSpecialOfferViewTypes(TypeModule& module);

} // namespace fizzmere::purchases::offers
