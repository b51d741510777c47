/*
 * Lets hearts fly to the lives bar and forwards taps on it. The bar's lives type decides which
 * heart sprite flies, so each change of type goes to the bar first and the animator is updated
 * from it. Taps play the button's answer and then run whatever action a view has set.
 */
#include "popups/widgets/LivesOverlay.h"

#include "core/types/TypeBuilder.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/widgets/AnimatedButton.h"
#include "ui/input/UIButton.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::popups {

using namespace player_state;

void LivesOverlay::GiveLife(Vector3 from, int visibleHearts, bool isTournament, float duration,
                            std::function<void()> callback)
{
    // Asks the inventory anew on each call, so the number written at landing includes changes made
    // during the flight.
    const auto held = [isTournament] {
        return InventoryManager::Instance()->GetAmount(isTournament ? InventoryItem::TournamentLife
                                                                    : InventoryItem::Life);
    };
    ShowHeartsOfBar();
    // With 5 lives held and 2 visible hearts the bar drops to 3, then shows 5 at landing.
    lifeBar->ForceChangeDisplayedLifeAmount(held() - visibleHearts);
    // The closure holds the bar and the callback itself, and does not refer back to the overlay.
    heartAnimator->GiveCoins(from, visibleHearts, duration, {}, [bar = lifeBar, held, callback = std::move(callback)] {
        bar->ForceChangeDisplayedLifeAmount(held());
        if (callback)
            callback();
    });
}

void LivesOverlay::ChangeLivesType(const InventoryItem& livesType)
{
    // The bar must take the new type before the hearts are chosen, as ShowHeartsOfBar reads it
    // from there.
    lifeBar->SetLivesType(livesType);
    ShowHeartsOfBar();
}

void LivesOverlay::ShowHeartsOfBar()
{
    if (lifeBar->LivesType() == InventoryItem::TournamentLife)
        heartAnimator->sprite->SetSpriteName("heart-tournament");
    else if (lifeBar->LivesType() == InventoryItem::Life)
        heartAnimator->sprite->SetSpriteName("heart");
}

void LivesOverlay::OffsetLivesButton(Vector2 offset)
{
    // The offset adds to the current position, so repeated calls accumulate; the opposite offset
    // undoes one.
    if (lifeBar)
        lifeBar->Owner()->SetLocalPosition(lifeBar->Owner()->LocalPosition() + Vector3(offset, 0));
}

void LivesOverlay::LifeButtonClicked()
{
    // The bar answers every tap, also one that no view acts on, such as a tap on the map with lives to spare.
    if (const auto button = lifeBar->Owner()->GetComponent<ui::UIButton>())
        AnswerClick(*animFiber, *button);
    // A copy, since the action may clear itself.
    if (const auto action = OnLifeButtonClicked)
        action();
}

void LivesOverlay::Describe(TypeBuilder<LivesOverlay>& type)
{
    type.Name("LivesOverlay")
        .Base<ui::UIView>()
        .Field("heartAnimator", &LivesOverlay::heartAnimator)
        .Field("lifeBar", &LivesOverlay::lifeBar)
        .Field("scaleCurve", &LivesOverlay::scaleCurve)
        .Method("LifeButtonClicked", &LivesOverlay::LifeButtonClicked);
}

} // namespace fizzmere::popups
