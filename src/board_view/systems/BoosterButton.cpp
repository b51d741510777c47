/*
 * Shows one booster's state by switching pivots on and off. The setters store a flag and call
 * ReflectState, which works out the whole look again from the flags, the inventory and the
 * booster's metadata. A change of this booster's amount in the inventory leads there too. The
 * attention marker is apart from this: its fiber is stepped by OnUpdate and reads the state each
 * frame.
 */
#include "board_view/systems/BoosterButton.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "level/data/LevelDatabaseCollection.h"
#include "level/data/MainLevelDatabase.h"
#include "player_state/inventory/InventoryItemMetaData.h"
#include "player_state/inventory/InventoryManager.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::board_view {

using namespace player_state;

namespace {

constexpr float AttentionDepth = -20;

int LevelNumberAt(int index)
{
    // The number comes from the main level database and is not worked out from the index.
    const auto levels = foundation::ManagerRepository::Get<level::LevelDatabaseCollection>()
                            ->GetLevelDatabase<level::MainLevelDatabase>(map::MapIdentifier::Main);
    return levels->GetHumanNumber(levels->GetLevel(index));
}

} // namespace

void BoosterButton::Describe(TypeBuilder<BoosterButton>& type)
{
    type.Name("BoosterButton")
        .Base<AnimatedButton>()
        .Field("icon", &BoosterButton::icon)
        .Field("lockedIcon", &BoosterButton::lockedIcon)
        .Field("boosterId", &BoosterButton::boosterId)
        .Field("dimmedWhenDisabled", &BoosterButton::dimmedWhenDisabled)
        .Field("enabledPivot", &BoosterButton::enabledPivot)
        .Field("amountPivot", &BoosterButton::amountPivot)
        .Field("plusPivot", &BoosterButton::plusPivot)
        .Field("selectedPivot", &BoosterButton::selectedPivot)
        .Field("freePivot", &BoosterButton::freePivot)
        .Field("disabledPivot", &BoosterButton::disabledPivot)
        .Field("lockedPivot", &BoosterButton::lockedPivot)
        .Field("badgePivot", &BoosterButton::badgePivot)
        .Field("attentionPivot", &BoosterButton::attentionPivot)
        .Field("amountLabel", &BoosterButton::amountLabel)
        .Field("unlockLevel", &BoosterButton::unlockLevel)
        .Field("attentionCurve", &BoosterButton::attentionCurve);
}

void BoosterButton::SetBoosterId(std::string value)
{
    // The inventory handler compares with boosterId when a change arrives, so a new id needs no
    // new subscription.
    boosterId = std::move(value);
    ReflectState();
}

void BoosterButton::SetLocked(bool value)
{
    // A lock set while the button is disabled is dropped, not remembered, so enable the button
    // first. The other way round the lock is kept: Locked() is false while the button is disabled,
    // and true again once it is enabled.
    locked = value && !Disabled();
    ReflectState();
}

void BoosterButton::SetSelected(bool value)
{
    selected = value;
    ReflectState();
}

void BoosterButton::SetFree(bool value)
{
    free = value;
    ReflectState();
}

void BoosterButton::SetWantsAttention(bool value)
{
    // The member is emptied before the fiber ends, so a later call can start a new one. Asking
    // again while the marker bobs leaves the running fiber alone, and a button without the marker
    // never gets one.
    if (!value || !attentionPivot)
        Fiber::TerminateIfAble(std::exchange(attentionFiber, nullptr));
    else if (!attentionFiber)
        attentionFiber = New<Fiber>(Bob(), FiberBucket::Manual);
}

void BoosterButton::ReflectState()
{
    AnimatedButton::ReflectState();

    const bool isAvailable = !Disabled();
    disabledPivot->SetActive(!isAvailable);
    // Without a lockedPivot there is nothing to show in its place, so a locked button keeps its
    // enabled look.
    enabledPivot->SetActive(isAvailable && !(lockedPivot && Locked()));
    if (lockedPivot)
        lockedPivot->SetActive(Locked());
    selectedPivot->SetActive(isAvailable && selected);
    freePivot->SetActive(isAvailable && free);
    badgePivot->SetActive(isAvailable && !free);
    for (const Weak<ui::UIWidget>& widget : dimmedWhenDisabled)
        widget->SetColor(isAvailable ? Color::White() : Color::Gray());

    const Weak<InventoryManager> inventory = InventoryManager::Instance();
    // With no inventory or id the pivots above are still right, while the icon and amount stay as
    // they were.
    if (!inventory || boosterId.empty())
        return;
    ShowBooster(*inventory);
    // The badge is hidden on a disabled or free button, and the amount is then not refreshed.
    if (badgePivot->IsActiveSelf())
        ShowAmount(inventory->GetAmount(boosterId));
}

void BoosterButton::ShowBooster(const IInventoryManager& inventory) const
{
    const Ref<BoosterMetaData> booster = inventory.GetMetaData<BoosterMetaData>(boosterId);
    // An id without booster metadata leaves the former icon in place.
    if (!booster)
        return;

    icon->SetSpriteName(booster->iconSpriteName);
    if (lockedIcon)
        lockedIcon->SetSpriteName(booster->iconSpriteName);
    if (unlockLevel && Disabled())
        unlockLevel->SetText(std::to_string(LevelNumberAt(booster->unlockAtLevelIndex)));
}

void BoosterButton::ShowAmount(int amount) const
{
    amountLabel->SetText(std::to_string(amount));
    // An amount of 3 shows the count and 0 shows the plus, but a selected button shows neither.
    // The label is set in each case, so it is right when the count returns.
    amountPivot->SetActive(amount >= 1 && !selected);
    plusPivot->SetActive(amount < 1 && !selected);
}

void BoosterButton::EnableForcedAmounts()
{
    // The calls do not nest: a second Enable does nothing, and a single Disable ends the forcing.
    if (forcedAmounts)
        return;
    ListenToInventory(false);
    forcedAmounts = true;
}

void BoosterButton::DisableForcedAmounts()
{
    if (!forcedAmounts)
        return;
    ListenToInventory(true);
    forcedAmounts = false;
}

// These take the place of the base's, whose click handling the owner of the button does instead.
void BoosterButton::OnEnabled()
{
    // Coming back during a reward animation must neither subscribe again nor reflect, or the
    // inventory's amount would replace the one being counted.
    if (forcedAmounts)
        return;
    ListenToInventory(true);
    // Catches up with amounts that changed while nothing was listening.
    ReflectState();
}

void BoosterButton::OnDisabled()
{
    ListenToInventory(false);
}

void BoosterButton::OnDestroyed()
{
    // The handler holds a plain pointer to this button, so it must not outlive it.
    ListenToInventory(false);
    SetWantsAttention(false);
}

void BoosterButton::ListenToInventory(bool listen)
{
    const Weak<InventoryManager> inventory = InventoryManager::Instance();
    // The flag makes repeated calls harmless, so that no change is handled twice. Without an
    // inventory the flag stays as it is, and a later call can still subscribe.
    if (!inventory || listen == isListeningToInventory)
        return;

    isListeningToInventory = listen;
    if (!listen)
    {
        inventory->InventoryChanged.UnsubscribeAll(this);
        return;
    }
    inventory->InventoryChanged.Subscribe(this, [this](const ItemChangeInfo& change) {
        if (change.item == boosterId)
            ReflectState();
    });
}

void BoosterButton::OnUpdate()
{
    if (attentionFiber)
        attentionFiber->Step();
}

Routine BoosterButton::Bob()
{
    // The marker and its place are captured by value, so the marker gets back its whole position,
    // depth included, if it still exists when the fiber ends.
    co_yield Fiber::OnExit{[marker = attentionPivot, home = attentionPivot->LocalPosition()] {
        if (marker)
            marker->SetLocalPosition(home);
    }};

    float timer = 0;
    while (true)
    {
        const bool showsNoAmount =
            plusPivot && amountPivot && !plusPivot->IsActiveSelf() && !amountPivot->IsActiveSelf();
        const bool rests = selected || Locked() || showsNoAmount;
        // While resting, the timer is held at 1 and the marker stays at the curve's value there.
        // Afterwards it counts on from 1, so the motion resumes from that height without a jump.
        timer = rests ? 1 : timer + Time::DeltaTime();
        attentionPivot->SetLocalPosition({0, attentionCurve.Evaluate(timer), AttentionDepth});
        co_yield NextFrame;
    }
}

} // namespace fizzmere::board_view
