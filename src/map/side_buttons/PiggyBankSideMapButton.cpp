/*
 * Draws the piggy bank's state on a side button and opens the bank on a tap. Setup links the
 * button to the bank's manager, whose content event then leads to UpdateButton; that fills the
 * label, switches the badge and leaves the rest to the virtual ShowState. The manager is held
 * weakly and locked at each use, so the button goes quiet when the bank is gone.
 */
#include "map/side_buttons/PiggyBankSideMapButton.h"

#include "board_view/animation/SpineExtensions.h"
#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "purchases/piggy_bank/PiggyBankManager.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::map {

using foundation::ManagerRepository;
using purchases::piggy_bank::PiggyBankManager;
using State = PiggyBankManager::PiggyBankState;

namespace {

bool IsUnlocked(State state)
{
    // Every other state counts as locked, also one that is added to the enum later.
    return state == State::FreeOpening || state == State::PaidOpening;
}

} // namespace

void PiggyBankSideMapButton::Describe(TypeBuilder<PiggyBankSideMapButton>& type)
{
    type.Name("PiggyBankSideMapButton")
        .Base<SideMapButton>()
        .Field("piggyBankBadge", &PiggyBankSideMapButton::piggyBankBadge)
        .Field("contentLabel", &PiggyBankSideMapButton::contentLabel);
}

// Goes to the repository because the weak member stays empty until Setup has run.
bool PiggyBankSideMapButton::VisibilityChecker(const Ref<Object>&) const
{
    // Asked also before the button has started, while the area keeps it out of its column.
    return ManagerRepository::Has<PiggyBankManager>() && ManagerRepository::Get<PiggyBankManager>()->IsActive();
}

Vector2 PiggyBankSideMapButton::Size() const
{
    // Without an element the size is zero, which the area lays out as taking no room.
    const Weak<ui::UIElement> element = Owner()->GetComponent<ui::UIElement>();
    return element ? element->Size() : Vector2{};
}

void PiggyBankSideMapButton::Setup()
{
    if (ManagerRepository::Has<PiggyBankManager>())
        piggyBankManager = ManagerRepository::Get<PiggyBankManager>();
    if (const Ref<PiggyBankManager> bank = piggyBankManager.Lock())
        bank->ContentUpdated.Subscribe(this, &PiggyBankSideMapButton::UpdateButton);
    Clicked.Subscribe(this, &PiggyBankSideMapButton::ShowView);
    showViewFiber = New<Fiber>();
    // Draws the present content at once rather than at the next event.
    UpdateButton();
}

void PiggyBankSideMapButton::TearDown()
{
    if (const Ref<PiggyBankManager> bank = piggyBankManager.Lock())
        bank->ContentUpdated.UnsubscribeAll(this);
    // Null if Setup never ran.
    if (showViewFiber)
        showViewFiber->Terminate();
}

void PiggyBankSideMapButton::OnDisabled()
{
    if (showViewFiber)
        showViewFiber->Terminate();
}

void PiggyBankSideMapButton::UpdateButton()
{
    const Ref<PiggyBankManager> bank = piggyBankManager.Lock();
    // Label, badge and animation then stay as they were last drawn.
    if (!bank)
        return;
    if (contentLabel)
        contentLabel->SetText(Format("{0} / {1}", bank->CollectedCoins(), bank->Capacity()));
    const State state = bank->GetCurrentState();
    ShowState(state);
    if (piggyBankBadge)
        piggyBankBadge->SetActive(IsUnlocked(state));
}

void PiggyBankSideMapButton::ShowView()
{
    if (const Ref<PiggyBankManager> bank = piggyBankManager.Lock())
        showViewFiber->Start(bank->RunPiggyBankViewController());
}

void FZMPiggyBankSideMapButton::Describe(TypeBuilder<FZMPiggyBankSideMapButton>& type)
{
    type.Name("FZMPiggyBankSideMapButton")
        .Base<PiggyBankSideMapButton>()
        .Field("piggy", &FZMPiggyBankSideMapButton::piggy);
}

void FZMPiggyBankSideMapButton::ShowState(State state)
{
    // The skeleton may be unassigned or not ready to play.
    if (!piggy || !piggy->IsValid())
        return;
    const std::string_view animation = IsUnlocked(state) ? UNLOCKED_ANIMATION : LOCKED_ANIMATION;
    // Asked first, so a skeleton that lacks the animation keeps what it shows now.
    if (board_view::SpineExtensions::HasAnimation(*piggy, animation))
        board_view::SpineExtensions::PlayAnimation(*piggy, 0, animation, true);
}

} // namespace fizzmere::map
