/*
 * Fills and styles an offer's popup and makes the popups, reward views and layouts from their
 * templates. The view factory picks a popup for the offer's template value through the asset model
 * and names it after the offer; the caller then drives it through its setters. Prices and most
 * captions pass through SetupLabel, which lays a config over the look that the label already has.
 * Taps travel the other way, as events that the view raises without closing itself.
 */
#include "purchases/offers/SpecialOfferView.h"

#include "core/Error.h"
#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "purchases/offers/RewardLayouts.h"
#include "purchases/offers/SpecialOffer.h"
#include "runtime/assets/TypeQuery.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/quads/UITextureQuad.h"

#include <fmt/format.h>

namespace fizzmere::purchases::offers {

using Effect = ui::UIFontStyle::StyleEffect;

// Puts the style's switches and colours beside the caller's visibility, text and currency, so that
// each setter needs just one argument per label.
LabelConfigDTO::LabelConfigDTO(bool showLabel, const LabelConfig& style, std::string text,
                               SpecialOfferTypeEnum offerType)
    : showLabel(showLabel),
      overrideColor(style.overrideColor),
      labelColor(style.labelColor),
      overrideStrokeColor(style.overrideStrokeColor),
      strokeColor(style.strokeColor),
      enableShadow(style.enableShadow),
      text(std::move(text)),
      offerType(offerType)
{}

void SpecialOfferView::SetupLabel(ui::UILabel& label, const LabelConfigDTO& config)
{
    // A hidden label returns before its text and style are touched, so it still has its former
    // look when a later config shows it.
    label.Owner()->SetActive(config.showLabel);
    if (!config.showLabel)
        return;
    if (!config.text.empty())
        label.SetText(config.text);

    // The config can add an outline or a shadow but cannot take one away. If the current effect is
    // Shadow and overrideStrokeColor is set, both flags are true and the result is
    // ShadowAndOutline: the stroke gets size 4 and the config's colour, while the shadow keeps the
    // label's own colour and size unless enableShadow is set.
    const Effect current = label.EffectStyle();
    const bool outline =
        config.overrideStrokeColor || current == Effect::Outline || current == Effect::ShadowAndOutline;
    const bool shadow = config.enableShadow || current == Effect::Shadow || current == Effect::ShadowAndOutline;
    const auto style = New<ui::UIFontStyle>();
    // The new style names one start colour and no gradient, so a gradient of the template is not
    // carried over.
    style->gradient = false;
    style->startColor = config.overrideColor ? config.labelColor : label.GetColor();
    style->strokeColor = config.overrideStrokeColor ? config.strokeColor : label.StrokeColor();
    style->strokeSize = config.overrideStrokeColor ? Vector2(4) : label.StrokeSize();
    style->shadowColor = config.enableShadow ? Color(0, 0, 0, 1) : label.EffectColor();
    style->shadowSize = config.enableShadow ? Vector2(5) : label.EffectSize();
    style->effect = outline && shadow ? Effect::ShadowAndOutline
                    : outline         ? Effect::Outline
                    : shadow          ? Effect::Shadow
                                      : Effect::None;
    label.SetFontStyle(style);
}

void SpecialOfferView::SetupPrice(const LabelConfigDTO& config, const Weak<SceneObject>& iapPivot,
                                  const Weak<SceneObject>& coinsPivot)
{
    const bool coins = config.offerType == SpecialOfferTypeEnum::Coins;
    const bool iap = config.offerType == SpecialOfferTypeEnum::IAP;
    // Both pivots are set on every call, so the other currency's pivot is hidden even if the
    // template or an earlier call left it on. An offer type that is neither hides both and leaves
    // no label to set up. The config's showLabel plays no part here: it switches the label, not
    // the pivot.
    coinsPivot->SetActive(coins);
    iapPivot->SetActive(iap);
    const Weak<SceneObject> pivot = coins ? coinsPivot : iap ? iapPivot : Weak<SceneObject>();
    if (!pivot)
        return;
    // Inactive children are searched too: a label that an earlier config hid must be found again
    // when a later one shows it.
    if (const Weak<ui::UILabel> label = pivot->GetComponentInChildren<ui::UILabel>(Inactive::Include))
        SetupLabel(*label, config);
}

void SpecialOfferView::SetTexture(Ref<Texture> picture)
{
    texture->SetTexture(std::move(picture));
}

void SpecialOfferView::SetTimeLeft(const std::string& text)
{
    timeLeft->SetText(text);
}

void SpecialOfferView::SetRewardContent(const Weak<IRewardLayout>& layout)
{
    const Weak<SceneObject> object = layout->LayoutObject();
    // Keeping the local transform and then zeroing the position puts the layout at the pivot's
    // origin with its own rotation and scale. Its children take the pivot's layer too, instead of
    // the one from their template.
    object->SetParent(rewardLayoutPivot, Keep::Local);
    object->SetLocalPosition(Vector3(0));
    object->SetLayerRecursively(rewardLayoutPivot->Layer());
}

void SpecialOfferView::SetVisibilityOnDismissButton(bool visible)
{
    dismissButton->SetActive(visible);
}

void SpecialOfferView::SetPurchasesLeft(int purchasesLeft)
{
    // Writes the bare number; the caption is a separate label, which SetupPurchaseCount styles.
    purchasesLeftCounter->SetText(std::to_string(purchasesLeft));
}

void SpecialOfferView::SetupNewPrice(const LabelConfigDTO& config)
{
    SetupPrice(config, priceNewIapPivot, priceNewCoinsPivot);
}

void SpecialOfferView::SetupOldPrice(const LabelConfigDTO& config)
{
    SetupPrice(config, priceOldIapPivot, priceOldCoinsPivot);
}

void SpecialOfferView::SetupReductionLabels(const LabelConfigDTO& first, const LabelConfigDTO& second)
{
    SetupLabel(*priceReductionLabel1, first);
    SetupLabel(*priceReductionLabel2, second);
}

void SpecialOfferView::SetupBuyNow(const LabelConfigDTO& config)
{
    // A template may do without this label, and then the config is ignored.
    if (buyNow)
        SetupLabel(*buyNow, config);
}

void SpecialOfferView::SetupTimer(const LabelConfigDTO& config)
{
    SetupLabel(*timeLeft, config);
}

void SpecialOfferView::SetupPurchaseCount(const LabelConfigDTO& config)
{
    SetupLabel(*purchasesLeftLabel, config);
    // SetupLabel switches just the label's own object, so the counter's pivot has to follow
    // separately.
    purchaseCounterPivot->SetActive(config.showLabel);
}

void SpecialOfferView::CloseView(int result)
{
    Close(result);
}

void SpecialOfferView::Describe(TypeBuilder<SpecialOfferView>& type)
{
    // No code in the class assigns these fields or calls the two click methods; they are reached
    // through the names given here. A member added to the view needs an entry too if it is to be
    // reached that way.
    type.Name("SpecialOfferView")
        .Base<ui::UIView>()
        .Field("buyNow", &SpecialOfferView::buyNow)
        .Field("priceNewIapPivot", &SpecialOfferView::priceNewIapPivot)
        .Field("priceNewCoinsPivot", &SpecialOfferView::priceNewCoinsPivot)
        .Field("priceOldIapPivot", &SpecialOfferView::priceOldIapPivot)
        .Field("priceOldCoinsPivot", &SpecialOfferView::priceOldCoinsPivot)
        .Field("priceReductionLabel1", &SpecialOfferView::priceReductionLabel1)
        .Field("priceReductionLabel2", &SpecialOfferView::priceReductionLabel2)
        .Field("dismissButton", &SpecialOfferView::dismissButton)
        .Field("rewardLayoutPivot", &SpecialOfferView::rewardLayoutPivot)
        .Field("texture", &SpecialOfferView::texture)
        .Field("timeLeft", &SpecialOfferView::timeLeft)
        .Field("purchaseCounterPivot", &SpecialOfferView::purchaseCounterPivot)
        .Field("purchasesLeftCounter", &SpecialOfferView::purchasesLeftCounter)
        .Field("purchasesLeftLabel", &SpecialOfferView::purchasesLeftLabel)
        .Method("AcceptButtonClicked", &SpecialOfferView::AcceptButtonClicked)
        .Method("DismissButtonClicked", &SpecialOfferView::DismissButtonClicked);
}

namespace {

/// None when the template's root lacks the component.
template <class T>
Weak<T> Make(std::string_view name)
{
    // For example, "SpecialOfferRewardView" loads "SpecialOffers/SpecialOfferRewardView", and the
    // caller gets the component of the new copy, not of the shared template.
    const Weak<SceneObject> copy = Instantiate(Resources::Require<SceneObject>("SpecialOffers/" + std::string(name)));
    return copy->GetComponent<T>();
}

} // namespace

Weak<SceneObject> AssetModel::CreateRewardItemTemplate()
{
    // Lies outside the "SpecialOffers/" folder and is returned as a bare object with no component
    // lookup, so Make does not fit.
    return Instantiate(Resources::Require<SceneObject>("UI/CardRewardItem"));
}

Weak<IRewardLayout> AssetModel::CreateRewardLayoutBoostersAndCoins()
{
    return Make<IRewardLayout>("RewardLayoutBoostersAndCoins");
}

Weak<IRewardLayout> AssetModel::CreateRewardLayoutBoostersOnly()
{
    return Make<IRewardLayout>("RewardLayoutBoostersOnly");
}

Weak<IRewardLayout> AssetModel::CreateRewardLayoutCoinsOnly()
{
    return Make<IRewardLayout>("RewardLayoutCoinsOnly");
}

Weak<ISpecialOfferRewardView> AssetModel::CreateSpecialOfferRewardView()
{
    return Make<ISpecialOfferRewardView>("SpecialOfferRewardView");
}

Weak<ISpecialOfferView> AssetModel::CreateSpecialOfferPricePositionOnBuyButtonView()
{
    return Make<ISpecialOfferView>("SpecialOfferPricePositionOnBuyButtonView");
}

Weak<ISpecialOfferView> AssetModel::CreateSpecialOfferPricePositionToTheRightView()
{
    return Make<ISpecialOfferView>("SpecialOfferPricePositionToTheRightView");
}

Weak<IRewardLayout> AssetModel::CreateRewardLayoutFeatureSpecificItemsOnly()
{
    return Make<IRewardLayout>("RewardLayoutFeatureSpecificItemsOnly");
}

Weak<ISpecialOfferView> SpecialOfferViewFactory::CreateView(const Ref<ISpecialOffer>& offer,
                                                            SpecialOfferTemplate viewTemplate)
{
    Weak<ISpecialOfferView> view;
    if (viewTemplate == SpecialOfferTemplate::PricePositionOnBuyButton)
        view = assets->CreateSpecialOfferPricePositionOnBuyButtonView();
    else if (viewTemplate == SpecialOfferTemplate::PricePositionToTheRight)
        view = assets->CreateSpecialOfferPricePositionToTheRightView();
    // The view is none in two cases: a template value without a branch above, or an asset that
    // lacks the component. Both give the same error, and it must come before the naming below,
    // which uses the view.
    if (!view)
        throw Error(fmt::format("No view exists for template = {}", offers::ToString(viewTemplate)));
    view->View()->Owner()->SetName("SpecialOfferView_" + offer->GetAnalyticsId());
    return view;
}

Weak<ISpecialOfferRewardView> SpecialOfferViewFactory::CreateRewardView(const Ref<ISpecialOffer>& offer)
{
    const Weak<ISpecialOfferRewardView> view = assets->CreateSpecialOfferRewardView();
    view->View()->Owner()->SetName("SpecialOfferRewardView_" + offer->GetAnalyticsId());
    // The contents come from the offer's own reward, so the caller gets a view that has already
    // been given them.
    view->Initialize(offer->GetReward());
    return view;
}

void RegisterSpecialOfferViewTypes(TypeModule& module)
{
    module.Add<SpecialOfferView>();
}

} // namespace fizzmere::purchases::offers
