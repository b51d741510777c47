/*
 * Fills the view that tells how far the player is from the next bonus drop prize, and registers a
 * second, purely explanatory view. The numbers are read from BonusDropManager once, at load, so
 * they do not follow a change made while the view is open.
 */
#include "meta/bonus_drops/BonusDropInfoView.h"

#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "foundation/boot/ManagerRepository.h"
#include "meta/bonus_drops/BonusDropManager.h"
#include "meta/bonus_drops/BonusDropUI.h"
#include "ui/text/UILabel.h"

namespace fizzmere::meta {

void BonusDropInfoView::Describe(TypeBuilder<BonusDropInfoView>& type)
{
    type.Name("BonusDropInfoView")
        .Base<UIView>()
        .Field("title", &BonusDropInfoView::title)
        .Field("subtitle", &BonusDropInfoView::subtitle)
        .Field("bonusDropUi", &BonusDropInfoView::bonusDropUi)
        .Method("DismissClicked", &BonusDropInfoView::DismissClicked);
}

void BonusDropInfoView::ViewLoad(const ui::ViewParameters&)
{
    const auto drops = foundation::ManagerRepository::Get<BonusDropManager>();
    // The text is looked up with its placeholder still in it and the number is put in afterwards,
    // so one localized entry serves all counts.
    title->SetText(Format(L::Get("{0} collected!"), drops->DropsCollected()));
    const int missing = drops->DropsRequiredForPrize() - drops->DropsCollected();
    // One missing wafer has its own singular text. With 5 required, 4 collected leaves 1 and picks
    // it, while 2 collected leaves 3 and picks the plural.
    subtitle->SetText(missing == 1 ? Format(L::Get("Collect {0} Fortune Wafer and get a booster!"), 1)
                                   : Format(L::Get("Collect {0} Fortune Wafers and get a booster!"), missing));
    bonusDropUi->UpdateUI();
}

void BonusDropFirstTimeView::Describe(TypeBuilder<BonusDropFirstTimeView>& type)
{
    type.Name("BonusDropFirstTimeView").Base<UIView>().Method("CloseClicked", &BonusDropFirstTimeView::CloseClicked);
}

} // namespace fizzmere::meta
