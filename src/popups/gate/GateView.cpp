/*
 * Shows how many keys of the gate are held, lets a key that was just won arrive with an animation,
 * and offers to play for another or to buy the gate open. Loading shows the state before the new
 * key, and appearing starts the fiber that adds it. The last key closes the view with a result for
 * its caller, while a purchase unlocks the gate here and starts the walk to the next level itself.
 * That walk runs outside the view, which is closed by then.
 */
#include "popups/gate/GateView.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberCtrl.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/analytics/Analytics.h"
#include "level/data/GateManager.h"
#include "level/data/MainProgressionManager.h"
#include "level/flows/GateLevelFlow.h"
#include "map/MainMapView.h"
#include "map/avatars/MapAvatarController.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/shop/ShopManager.h"
#include "popups/dialogs/MessageBoxView.h"
#include "popups/lives/NoMoreLivesView.h"
#include "popups/widgets/Buttons.h"
#include "purchases/shop/BuyShopItemView.h"
#include "purchases/shop/ShopItemIdentifier.h"
#include "ui/effects/CameraShaker.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::popups {

using foundation::ManagerRepository;
using level::IGateManager;
using namespace ui;

namespace {

// Indexed by the number of keys held, hence one line more than KeysToUnlock: 1 key picks the line
// that asks for 2 more. Each line is also the key of its translation.
constexpr std::array<const char*, IGateManager::KeysToUnlock + 1> KeyLines{
    "Collect 3 keys to unlock the gate",
    "Collect 2 more keys to unlock the gate",
    "Only 1 more key to unlock the gate",
    "Congratulations! You unlocked the gate!",
};

Ref<IGateManager> Gates()
{
    return ManagerRepository::Get<IGateManager>();
}

Routine CheckmarkAnimation(Weak<SceneObject> checkmark)
{
    // One that is cut short still leaves its mark.
    co_yield Fiber::OnExit{[checkmark] {
        // Terminating the fiber runs this too, as ViewUnload does, and the mark may be gone by
        // then.
        if (!checkmark)
            return;
        checkmark->SetActive(true);
        checkmark->SetLocalScale(Vector3(1));
    }};
    co_yield FiberHelper::Wait(0.2f);
    checkmark->SetActive(true);
    // The mark drops in from eight times its size, and the camera shakes once it has landed.
    co_yield FiberAnimation::ScaleTransform(checkmark, Vector3(8), Vector3(1), {}, 0.2f);
    co_yield CameraShaker::ShakeDecreasing(0.3f, 10, 20);
}

} // namespace

void GateUnlockedView::Describe(TypeBuilder<GateUnlockedView>& type)
{
    type.Name("GateUnlockedView")
        .Base<UIView>()
        .Field("OKButton", &GateUnlockedView::okButton)
        .Field("Description", &GateUnlockedView::description)
        .Method("OkClicked", &GateUnlockedView::OkClicked)
        .Method("CloseClicked", &GateUnlockedView::CloseClicked);
}

void GateUnlockedView::ViewLoad(const ViewParameters&)
{
    description->SetText(L::Get("Congratulations! You unlocked the gate!"));
    okButton->Owner()->SetActive(true);
    okButton->SetTitle(L::Get("Ok"));
}

void GateView::Describe(TypeBuilder<GateView>& type)
{
    type.Name("GateView")
        .Base<UIView>()
        .Field("hideUntilAnimated", &GateView::hideUntilAnimated)
        .Field("description", &GateView::description)
        .Field("playButton", &GateView::playButton)
        .Field("playCooldownButton", &GateView::playCooldownButton)
        .Field("cooldownCounter", &GateView::cooldownCounter)
        .Field("checkmarks", &GateView::checkmarks)
        .Field("replay", &GateView::replay)
        .Method("PlayButton", &GateView::StartLevel)
        .Method("QuestCooldownButton", &GateView::QuestCooldownButton)
        .Method("BuyButton", &GateView::BuyButton)
        .Method("DismissButton", &GateView::DismissButton);
}

void GateView::ViewLoad(const ViewParameters&)
{
    // With a key pending, the view opens one key short and without its buttons: 2 keys held show
    // as 1 until AnimateKey adds the other. A complete gate is not reset then, since AnimateKey
    // must still find it complete to close with Progression.
    const bool hasNewKey = Gates()->HasPendingKey();
    if (!hasNewKey && Gates()->CurrentGateComplete())
        Gates()->ResetGateState();
    UpdateUI(Gates()->CurrentGateKeys() - (hasNewKey ? 1 : 0));
    ShowButtons(!hasNewKey);
    // Picks the play or the cooldown button now, not at the next update.
    Update();
}

void GateView::ViewDidAppear()
{
    level::Analytics::ChangeContexts(&level::MasterContext::Gate);
    if (Gates()->HasPendingKey())
    {
        // Cleared before the animation starts, so that appearing again does not play it twice. A
        // replay waits for an appearance without a pending key.
        Gates()->SetHasPendingKey(false);
        animFiber->Start(AnimateKey());
    }
    else if (replay)
        StartLevel();
}

void GateView::ViewUnload()
{
    animFiber->Terminate();
    checkmarkFiber->Terminate();
}

void GateView::Update()
{
    // A rest of less than a second counts as over, so the counter is not shown for it.
    const bool isResting = Gates()->SecondsUntilNextPlay() >= 1;
    playButton->SetActive(!isResting);
    playCooldownButton->SetActive(isResting);
    if (isResting)
        cooldownCounter->SetText(Gates()->GetFormattedTimeUntilNextPlay());
}

void GateView::StartLevel()
{
    if (player_state::InventoryManager::Instance()->Lives() < 1)
        UIViewManager::Instance()->ShowView<NoMoreLivesView>();
    else
        level::Flow::Start(New<level::GateLevelFlow>());
}

void GateView::QuestCooldownButton()
{
    UIViewManager::Instance()->ShowView<MessageBoxView>(
        {L::Get("The Cats Are Tired"), L::Get("The cats are too tired. Try again when they have had time to rest."),
         L::Get("OK")});
}

void GateView::BuyButton()
{
    if (!Gates()->CurrentGateComplete())
        animFiber->Start(Buy());
}

void GateView::DismissButton()
{
    // Ignored while a key arrives or a purchase runs. Closing with 0 during the last key's
    // animation would keep Progression from the caller, who then would not unlock the gate.
    if (!animFiber->IsTerminated())
        return;
    level::Analytics::ChangeContexts(&level::MasterContext::Main);
    Close(0);
}

// Brings the line and the marks to a key count; the clamp keeps the count within KeyLines. Marks
// that are already active are left as they are. Going from 1 key to 3, the second mark is switched
// on at once and the third is handed to the animation.
void GateView::UpdateUI(int keys)
{
    keys = std::clamp(keys, 0, IGateManager::KeysToUnlock);
    description->SetText(L::Get(At(KeyLines, keys)));

    // Of the marks that appear together, the last one animates in and the others are there at once.
    Weak<SceneObject> appearing;
    for (int index = 0; index < IGateManager::KeysToUnlock; ++index)
    {
        const Weak<SceneObject>& checkmark = At(checkmarks, index);
        if (index >= keys)
            checkmark->SetActive(false);
        else if (!checkmark->IsActiveSelf())
        {
            if (appearing)
                appearing->SetActive(true);
            appearing = checkmark;
        }
    }
    if (appearing)
        checkmarkFiber->Start(CheckmarkAnimation(appearing));
}

void GateView::ShowButtons(bool shown)
{
    for (const Weak<SceneObject>& object : hideUntilAnimated)
        object->SetActive(shown);
}

Routine GateView::AnimateKey()
{
    co_yield FiberHelper::Wait(0.5f);
    // ViewLoad left the new key out of its count; this one includes it.
    const bool isComplete = Gates()->CurrentGateComplete();
    UpdateUI(Gates()->CurrentGateKeys());
    // The mark needs 0.2 seconds of waiting and 0.2 of shrinking, so it has landed before the view
    // closes or the buttons return.
    co_yield FiberHelper::Wait(0.5f);

    // An open gate is refreshed on the map by whoever moves the progression on, after it has saved: refreshing
    // sooner would store the gate's score and announce its opening once more.
    if (isComplete)
    {
        Close(Progression);
        co_return;
    }
    if (const auto mainMap = UIViewManager::Instance()->FindView<map::MainMapView>())
        mainMap->RefreshMap();
    ShowButtons(true);
}

Routine GateView::Buy()
{
    const auto item =
        ManagerRepository::Get<player_state::IShopManager>()->GetShopItem(purchases::ShopItemIdentifier::UnlockGate);
    if (!item)
        co_return;

    const auto offer = UIViewManager::Instance()->ShowView<purchases::BuyShopItemView>({Any(*item), false});
    co_yield offer->WaitForClose();
    // Leaving the offer in some other way changes nothing, and the gate view stays open.
    if (!offer->ClosedWith(static_cast<int>(purchases::BuyShopItemView::SuccessfullyBought)))
        co_return;

    Gates()->UnlockGate();
    // Run in the shared pool, not in animFiber: ViewUnload terminates that fiber, and the view
    // closes on the next line.
    FiberCtrl::Pool().Run(ShowUnlockViewAndMoveAvatar());
    Close(0);
}

Routine GateView::ShowUnlockViewAndMoveAvatar()
{
    const Weak<UIViewManager> views = UIViewManager::Instance();
    const auto progression = level::MainProgressionManager::Instance();
    progression->Save();

    // Read after the save, so that it is the level beyond the gate. With index 21, the avatar is
    // placed on 20 and later walks to 21.
    const level::LevelProxy next = progression->GetFarthestUnlockedLevelProxy();
    const auto mainMap = views->FindView<map::MainMapView>();
    if (mainMap)
    {
        mainMap->RefreshMap();
        mainMap->Avatars().UpdatePlayerAvatar(next.Index() - 1);
    }

    const auto congratulation = views->ShowView<GateUnlockedView>();
    co_yield congratulation->WaitForClose();
    // After a purchase the gate view has closed itself; one that is still open for another caller
    // is closed here.
    if (const auto gate = views->FindView<GateView>())
        gate->Close(0);

    // A close without a result means that the whole screen was replaced.
    if (!mainMap || !congratulation->HasResult())
        co_return;
    co_yield mainMap->Avatars().MovePlayerAvatar(next.Index() - 1, next.Index());
    // The map can go away during the walk, so it is checked once more.
    if (mainMap)
        mainMap->TryOpenLevel(next);
}

} // namespace fizzmere::popups
