/*
 * Fills the button title and the message of the closing popup when it loads, and registers the two
 * handlers that close it with different results.
 */
#include "events/treasure_hunt/TreasureHuntEndedView.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "popups/widgets/Buttons.h"
#include "ui/text/UILabel.h"

namespace fizzmere::events {

void TreasureHuntEndedView::Describe(TypeBuilder<TreasureHuntEndedView>& type)
{
    type.Name("TreasureHuntEndedView")
        .Base<UIView>()
        .Field("OKButton", &TreasureHuntEndedView::OKButton)
        .Field("Description", &TreasureHuntEndedView::Description)
        .Method("OkClicked", &TreasureHuntEndedView::OkClicked)
        .Method("CloseClicked", &TreasureHuntEndedView::CloseClicked);
}

void TreasureHuntEndedView::ViewLoad(const ui::ViewParameters&)
{
    OKButton->SetTitle(L::Get("Ok"));
    // The English sentence itself is the lookup key, so rewording it here also changes which
    // translation is asked for.
    Description->SetText(L::Get("The Treasure Hunt is over! Better luck next time!"));
}

} // namespace fizzmere::events
