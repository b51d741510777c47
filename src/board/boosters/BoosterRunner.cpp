/*
 * Plays a list of boosters one after another on a fiber that advances only through Step. Each goes
 * through the same path: an offer to buy it if none is in stock, the choice of a target if its
 * logic asks for one, payment, and then the logic's own routine. Initialize has to come first,
 * since it creates the fiber, the overlay and the link to the click system. Play leaves the
 * tidying to CleanUp, registered as an exit handler, so a booster that is stopped halfway is
 * tidied up like one that finished.
 */
#include "board/boosters/BoosterRunner.h"

#include "board/boosters/BoosterViews.h"
#include "board/boosters/FZBoosterMetaData.h"
#include "board/rules/ClickSystem.h"
#include "board/rules/LevelSimulation.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/session/LevelSession.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/game_screen/GameMaskOverlay.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/shop/ShopManager.h"
#include "purchases/core/GameItemConsumers.h"
#include "purchases/core/Shop.h"
#include "purchases/shop/BuyShopItemView.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::board {

using player_state::InventoryItem;
using player_state::InventoryManager;
using ui::UIViewManager;

namespace {

bool IsInStock(const InventoryItem& id)
{
    return InventoryManager::Instance()->GetAmount(id) > 0;
}

} // namespace

void BoosterRunner::Initialize(std::vector<Booster> boosters, Ref<LevelSession> levelSession,
                               Ref<LevelSimulation> levelSimulation, Weak<Camera> camera, Callbacks listeners)
{
    session = std::move(levelSession);
    simulation = std::move(levelSimulation);
    callbacks = std::move(listeners);
    // Goes through the member, as the parameter has been moved from by now.
    clickSystem = simulation->GetWorld().GetSystem<ClickSystem>();
    overlay = New<level::GameMaskOverlay>(camera, simulation);
    fiber = New<Fiber>(PlayAll(std::move(boosters)), FiberBucket::Manual);
}

bool BoosterRunner::Step()
{
    return fiber->Step();
}

void BoosterRunner::Cancel()
{
    // The fade-out takes the place of PlayAll on the same fiber, so the boosters still waiting in
    // the list are dropped as well. Once Play has closed the choice, the call does nothing.
    if (canBeCancelled)
        fiber->Start(FadeOutAfterCancel());
}

void BoosterRunner::Destroy()
{
    // Before the overlay is destroyed, because CleanUp may run on the way out and still disables
    // it.
    fiber->Terminate();
    overlay->Destroy();
}

Routine BoosterRunner::FadeOutAfterCancel()
{
    overlay->Disable();
    co_yield FiberHelper::Wait(0.5f);
}

Routine BoosterRunner::PlayAll(std::vector<Booster> boosters)
{
    for (const Booster& booster : boosters)
    {
        if (!booster.isFree && !IsInStock(booster.id))
            co_yield Buy(booster.id);
        // Stock is looked up again, since the player can close the offer without buying. The
        // booster is then skipped and the next one gets its turn.
        if (booster.isFree || IsInStock(booster.id))
            co_yield Play(booster);
    }
}

Routine BoosterRunner::Buy(InventoryItem id)
{
    const auto shop = foundation::ManagerRepository::Get<player_state::IShopManager>();
    const auto item = shop->GetShopItem(FZBoosterMetaData::Of(id)->inGameShopItemIdentifier);
    // Neither view returns a result here. PlayAll learns from the stock whether something was
    // bought.
    if (item)
        co_yield UIViewManager::Instance()->ShowView<purchases::BuyShopItemView>({Any(*item), false})->WaitForClose();
    else
        co_yield UIViewManager::Instance()->ShowView<NonBuyableBoosterInfoView>({Any(id)})->WaitForClose();
}

Routine BoosterRunner::Play(Booster booster)
{
    // Taps are still reported, but no longer make moves.
    clickSystem->predicate = [](Entity&) { return false; };
    // Reset for each booster, so one that ends before payment is reported to the ended callback as
    // not consumed.
    consumedNonFreeBoster = false;
    ShowView();
    // Registered before the started callback, so the ways out below all lead to the ended callback
    // too. The id is copied into the handler.
    co_yield Fiber::OnExit{[this, id = booster.id] { CleanUp(id); }};
    if (callbacks.started)
        callbacks.started(booster.id, view->Owner());

    const Ref<BoosterLogic> logicTemplate = PrepareLogicTemplate(booster);
    if (!logicTemplate)
        co_return;
    PlaceLogic(logicTemplate);

    BoosterLogic::Context context{booster.id, simulation, boardRoot, session};
    if (logic->RequiresSelection())
    {
        selectionPhaseActive = true;
        // The logic is already placed, because TargetIn needs its SelectionPredicate, but it stays
        // hidden until a target is chosen.
        logic->Owner()->SetActive(false);
        co_yield SelectTarget();
        // Still empty when the board offers no valid target. The booster then ends without being
        // charged.
        if (!selectedEntity)
            co_return;

        context.target = selectedEntity->Get<BoardPosition>().position;
        logic->Owner()->SetActive(true);
        selectionPhaseActive = false;
    }

    view->DisableUI();
    // From here to CleanUp a cancel is ignored, so a booster that has been paid for is not broken
    // off by one.
    canBeCancelled = false;
    // Paid only after the choice, so giving up on a target costs nothing.
    if (!booster.isFree && !Charge(booster.id))
        co_return;
    consumedNonFreeBoster = !booster.isFree;

    // Only now, since a replay would otherwise play a booster that could not be paid for.
    if (selectedEntity)
        session->Stats().clicks.AddClick(context.target, booster.id);
    logic->SetLabel(booster.id);
    co_yield logic->Logic(context);
}

void BoosterRunner::ShowView()
{
    view = UIViewManager::Instance()->ShowView<BoosterView>()->View();
    view->closeClicked = callbacks.closeClicked;
    if (disableView)
        view->DisableUI();
}

Ref<BoosterLogic> BoosterRunner::PrepareLogicTemplate(const Booster& booster) const
{
    // A custom logic takes precedence over the one in the definition, and leaves the selection
    // text as it is.
    if (booster.customBoosterLogic)
        return booster.customBoosterLogic;

    const Ref<FZBoosterMetaData> definition = FZBoosterMetaData::Of(booster.id);
    if (definition && !disableView)
        view->UpdateSelectionText(*definition);
    return definition ? definition->logicPrefab : nullptr;
}

void BoosterRunner::PlaceLogic(const Ref<BoosterLogic>& logicTemplate)
{
    logic = Instantiate(logicTemplate, view->Owner());
    ui::GetElement(*logic)->SetSizeAndDoLayout(view->GetElementSize());
    logic->Owner()->SetPosition({0, 0, -150});
    logic->Owner()->SetLayerRecursively(view->Owner()->Layer());
}

bool BoosterRunner::Charge(const InventoryItem& id) const
{
    using namespace purchases;

    // In-game boosters report the same location as pre-game ones.
    const Context context{.sourceCategory = "BoosterUsed",
                          .sourceDetails = id.value,
                          .milestone = session->Level().DisplayName(),
                          .location = "LevelStart"};
    const Ref<IShop> shop = foundation::ManagerRepository::Get<IShop>();
    // Spends one from the inventory. Any code other than Success counts as unpaid, and Play stops
    // before the logic runs.
    return shop->Spend(InventoryGameItemConsumer::AmountOf(id, 1), context).code == TransactionCode::Success;
}

void BoosterRunner::CleanUp(const InventoryItem& id)
{
    // Empty if the booster ended before PlaceLogic. The member is cleared before the object is
    // destroyed, so it does not point to a dying logic.
    if (const Weak<BoosterLogic> played = std::exchange(logic, nullptr))
        played->Owner()->Destroy();
    // Play also tests this for boosters that need no target, so a leftover would record a false
    // click for the next one in the list.
    selectedEntity = nullptr;
    clickSystem->predicate = nullptr;
    // SelectTarget may have been stopped while the overlay was still on.
    overlay->Disable();
    if (view)
        view->Close(0);

    canBeCancelled = true;
    if (callbacks.ended)
        callbacks.ended(id, consumedNonFreeBoster);
    // Cleared after the callback, so during it the flag is still true for a booster that ended
    // while a target was being chosen.
    selectionPhaseActive = false;
}

Routine BoosterRunner::SelectTarget()
{
    // Without this check, the loop below would wait for a tap that can never be accepted.
    if (ValidTargets().empty())
        co_return;

    HighlightTargets();
    // The cutouts are made afresh when the screen changes.
    UIViewManager::Instance()->OnScreenChanged.Subscribe(this, &BoosterRunner::HighlightTargets);
    clickSystem->LocationClicked.Subscribe(this, &BoosterRunner::OnLocationClicked);
    // Removes the subscriptions even when the choice is broken off. The view manager may already
    // be gone by then, so it is checked first.
    co_yield Fiber::OnExit{[this] {
        clickSystem->LocationClicked.Unsubscribe(this, &BoosterRunner::OnLocationClicked);
        if (const Weak<UIViewManager>& views = UIViewManager::Instance())
            views->OnScreenChanged.Unsubscribe(this, &BoosterRunner::HighlightTargets);
    }};

    overlay->Enable();
    // OnLocationClicked sets the entity between two steps of the fiber.
    while (!selectedEntity)
        co_yield NextFrame;
    overlay->Disable();
}

// The first element in the cell's order that passes both the logic's test and the additional one,
// if set. Needs the logic to be placed.
Entity* BoosterRunner::TargetIn(const Entity& cell) const
{
    for (const Ref<CellElement>& element : cell.Get<Cell>().Elements())
    {
        Entity& piece = element->GetEntity();
        if (logic->SelectionPredicate(piece) && (!additionalClickPredicate || additionalClickPredicate(piece)))
            return &piece;
    }
    return nullptr;
}

std::vector<Point> BoosterRunner::ValidTargets() const
{
    std::vector<Point> targets;
    for (const Ref<Entity>& entity : simulation->GetWorld().Entities())
    {
        if (entity->Has<Cell>() && TargetIn(*entity))
            targets.push_back(entity->Get<BoardPosition>().position);
    }
    return targets;
}

void BoosterRunner::HighlightTargets()
{
    // Old cutouts go first, so repeated calls do not pile them up.
    overlay->RemoveAllCutouts();
    for (const Point cell : ValidTargets())
        overlay->HighlightLocation(cell);
}

void BoosterRunner::OnLocationClicked(Point location)
{
    // The event brings only a location, so the cell is searched for. A tap on a cell without a
    // fitting piece changes nothing, and the choice stays open.
    for (const Ref<Entity>& entity : simulation->GetWorld().Entities())
    {
        if (entity->Has<Cell>() && entity->Get<BoardPosition>().position == location && TargetIn(*entity))
            selectedEntity = TargetIn(*entity);
    }
}

} // namespace fizzmere::board
