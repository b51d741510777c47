/*
 * Checks that a removed piece's components can serve the next piece of the same kind without
 * carrying over anything from their former life. A piece is changed in as many ways as the fixture
 * knows, removed, and created again from the factory's spares, then compared as text with a piece
 * built afresh. The second test covers the limits of the store: a piece with a component still
 * referenced stays out of it, its size is bounded by the cells of the board, and a new load starts
 * with it empty. Removal reaches the store through a step of the board, so the tests step before
 * they read SpareCount.
 */
#include "board/rules/LevelSimulation.h"
#include "board/rules/PieceFactory.h"
#include "board/rules/components/Attacker.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/Colorable.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Hittable.h"
#include "board/rules/components/Identifiable.h"
#include "board/rules/components/Matchable.h"
#include "board/rules/components/PieceMerger.h"
#include "board_view/systems/Renderable.h"
#include "tests/support/BoardTest.h"

#include <fmt/format.h>

namespace fizzmere::board {
namespace {

using board_view::Renderable;
using board_view::Transform2d;
using board_view::Velocity;

/// Every value of a plain piece's components, configured or not, with the handlers on their events.
std::string StateOf(const Entity& piece)
{
    // The JSON covers the configured values; what follows adds runtime state. A field added to one
    // of these components needs a place here and in LiveALife, or a leftover value in it goes
    // unnoticed.
    std::string state = piece.ToJson() + fmt::format(" place {}", piece.PlaceRevision());
    // Handlers can't be compared, so their number stands for them: one left over from an earlier
    // life makes the count too high.
    const auto handlers = [](const fizzmere::detail::EventBase& event) {
        return fmt::format(" {}", event.SubscriberCount());
    };
    const auto& attacker = piece.Get<Attacker>();
    state += fmt::format(" attacker {} {}", attacker.areas.size(), attacker.powerAttackDisabled) +
             handlers(attacker.Attacked) + handlers(attacker.AttackHit) + handlers(attacker.AttackFinished);
    state += fmt::format(" merger {}", piece.Get<PieceMerger>().types.size()) +
             handlers(piece.Get<PieceMerger>().EntityMerged);
    state +=
        fmt::format(" hittable {}", piece.Get<Hittable>().hitTypes.size()) + handlers(piece.Get<Hittable>().Hitted);
    state += fmt::format(" colour {}", static_cast<int>(piece.Get<Colorable>().GetColor())) +
             handlers(piece.Get<Colorable>().ColorChanged);
    state += fmt::format(" health {}", piece.Get<Health>().Hitpoints()) + handlers(piece.Get<Health>().HealthChanged) +
             handlers(piece.Get<Health>().Damaged);
    // The cell is printed as an address, which matches for two pieces that are both off the board
    // or share a cell.
    const auto& element = piece.Get<CellElement>();
    state += fmt::format(" element {} {} {} {}", element.size.ToString(), element.Index(),
                         static_cast<const void*>(element.GetCell()), piece.Get<CellLayer>().Layer()) +
             handlers(element.CellChanged);
    const auto& matchable = piece.Get<Matchable>();
    state += fmt::format(" matchable {} {} {} {} {} {} {}", matchable.minToTriggerAttack, matchable.maxToTriggerAttack,
                         matchable.isMerging, matchable.reach.system, matchable.reach.regrouping,
                         matchable.MatchGroup(), matchable.GroupSize()) +
             handlers(matchable.MatchGroupChanged) + handlers(matchable.GroupSizeChanged);
    state += " clickable" + handlers(piece.Get<Clickable>().Clicked);
    // Just the presence of a rest is compared, not the four values inside it.
    state += fmt::format(" gravity {}", piece.Get<Gravity>().rest.has_value());
    state += fmt::format(" id {}", piece.Get<Identifiable>().id);
    const auto& renderable = piece.Get<Renderable>();
    state += fmt::format(" renderable {} {} {}", renderable.prefabId, renderable.InFront(),
                         static_cast<bool>(renderable.GetSceneObject())) +
             handlers(renderable.SceneObjectChanged);
    const auto& transform = piece.Get<Transform2d>();
    state += fmt::format(" transform {} {} {} {} {} {}", transform.Position().x, transform.Position().y,
                         transform.Offset().x, transform.Offset().y, transform.delay, transform.spawnedIndex);
    state += fmt::format(" velocity {}", piece.Get<Velocity>().speed);
    return state;
}

// Gives subscriptions an owner that outlives the removed piece, so that the owner's end can't be
// what takes the handlers off.
struct Listener : Object
{};

// Works on the factory of the simulation itself, so pieces go through the same creation and
// removal as in a level.
struct KeptPiecesTest : BoardTest
{
    PieceFactory& Factory() const { return simulation->Pieces(); }

    /// Gives every value of the piece's components, and their events, something that a new piece does not have.
    void LiveALife(Entity& piece, const Ref<Object>& listener)
    {
        // These values need only differ from those of a new piece; they have no meaning together.
        // One that equalled the default would let a forgotten reset pass.
        piece.Get<Attacker>().powerAttackDisabled = true;
        piece.Get<Attacker>().areas.emplace_back();
        piece.Get<PieceMerger>().types.emplace_back();
        piece.Get<Hittable>().hitTypes.emplace_back();
        piece.Get<Colorable>().SetColor(ColorType::Purple);
        piece.Get<Health>().SetHitpoints(5);
        piece.Get<CellElement>().size = {2, 2};
        piece.Get<CellLayer>().SetLayer(2);
        auto& matchable = piece.Get<Matchable>();
        matchable.minToTriggerAttack = 9;
        matchable.maxToTriggerAttack = 9;
        matchable.isMerging = true;
        // The fixture's own address serves as a system that no new piece would name.
        matchable.reach = {.system = this, .regrouping = 3};
        matchable.SetMatchGroup(4);
        matchable.SetGroupSize(5);
        // An engaged rest is enough here, since StateOf looks no further than has_value.
        piece.Get<Gravity>().rest = Gravity::Rest{nullptr, 1, nullptr, 2};
        piece.Get<Renderable>().SetInFront(true);
        piece.Get<Transform2d>().SetOffset({3, 4});
        piece.Get<Transform2d>().delay = 2;
        piece.Get<Velocity>().speed = 7;
        // Handlers of one that never takes them off again.
        const auto hear = [](auto&&...) {};
        piece.Get<Clickable>().Clicked.Subscribe(listener.Get(), hear);
        piece.Get<Health>().Damaged.Subscribe(listener.Get(), hear);
        piece.Get<Colorable>().ColorChanged.Subscribe(listener.Get(), hear);
        piece.Get<Matchable>().MatchGroupChanged.Subscribe(listener.Get(), hear);
        piece.Get<Renderable>().SceneObjectChanged.Subscribe(listener.Get(), hear);
    }
};

// Compares a renewed piece with a made one twice: straight after creation, and again once a step
// has let the systems take both in.
TEST_F(KeptPiecesTest, ARemovedPiecesComponentsMakeTheNextOneOfItsKindAsANewOneWouldBe)
{
    Load({"r b g"});
    const Ref<Object> listener = New<Listener>();
    // The row covers x from -1 to 1 at y 0, so {5, 5} is off the board and no cell takes part in
    // the comparison.
    Entity& cleared = *simulation->CreatePiece(PieceId::Wafer, {5, 5});
    // The systems get to see the piece before it is changed, so it also carries whatever they
    // attach to it.
    StepBoard();
    LiveALife(cleared, listener);
    // Kept as plain addresses, because a Ref to a component would keep the piece out of the
    // spares. They are compared later, not followed.
    std::vector<const IComponent*> used;
    for (int index = 0; index < ComponentHelper::NumberOfComponents; ++index)
        if (const IComponent* component = cleared.GetComponent(index))
            used.push_back(component);
    // A weak reference must go empty on removal even though the component's object lives on as a
    // spare; otherwise the watcher would find itself looking at the next piece.
    const Weak<Matchable> watcher = &cleared.Get<Matchable>();
    cleared.Remove();
    StepBoard();
    EXPECT_FALSE(watcher);
    // An assertion rather than an expectation, as without a spare the rest of the test would
    // compare two new pieces and prove nothing.
    ASSERT_EQ(Factory().SpareCount(), 1);

    // Takes the single spare, which brings the count back to 0.
    const Ref<Entity> renewed = simulation->CreatePiece(PieceId::Wafer, {5, 5});
    EXPECT_EQ(Factory().SpareCount(), 0);
    // With no spare left this one has to be built from nothing, which makes it the measure for the
    // renewed piece. Swapping the two creations would swap their roles.
    const Ref<Entity> made = simulation->CreatePiece(PieceId::Wafer, {5, 5});
    for (int index = 0; index < ComponentHelper::NumberOfComponents; ++index)
    {
        // The renewed piece may neither lack a component nor have one too many.
        EXPECT_EQ(renewed->GetComponent(index) != nullptr, made->GetComponent(index) != nullptr) << index;
        if (const IComponent* component = renewed->GetComponent(index))
        {
            // A count of 1 shows that the component is one of the old objects and was not listed
            // twice.
            EXPECT_TRUE(std::ranges::count(used, component) == 1) << index;
            // A reused component has to name its new entity, not the one it was removed with.
            EXPECT_EQ(&component->GetEntity(), renewed.Get());
        }
    }
    EXPECT_EQ(StateOf(*renewed), StateOf(*made));

    // Both join the same systems, with the same handlers.
    StepBoard();
    // A handler left on from the first life would show here as one subscriber more than on the
    // made piece.
    EXPECT_EQ(StateOf(*renewed), StateOf(*made));
}

// Goes through the three limits in turn, each with a count that would differ if the limit were not
// kept.
TEST_F(KeptPiecesTest, OnlyPiecesThatNoOneHoldsAreKeptNoMoreThanTheBoardHasCellsAndNoneAcrossLevels)
{
    Load({"r b"});
    Entity& held = PieceAt({0, 0});
    // A reference to a single component is enough to hold the whole piece back from reuse.
    const Ref<Hittable> hittable = &held.Get<Hittable>();
    held.Remove();
    StepBoard();
    EXPECT_EQ(Factory().SpareCount(), 0);
    // The holder can still get from the component to its own entity, which would fail if the
    // component had been handed to another piece.
    EXPECT_EQ(&hittable->GetEntity(), &held);

    // Of three removed pieces the two cells keep two.
    for (int i = 0; i < 2; ++i)
        simulation->CreatePiece(PieceId::Wafer, {4, 4});
    StepBoard();
    // The wafer left on the board and the two at {4, 4} make three; the board "r b" has two cells,
    // so the third is not kept.
    for (const Ref<Entity>& piece : simulation->GetWorld().Entities())
        if (HasPieceId(*piece, PieceId::Wafer))
            piece->Remove();
    StepBoard();
    EXPECT_EQ(Factory().SpareCount(), 2);

    // The same rows again, so it is the load and not a different board that empties the store.
    Load({"r b"});
    EXPECT_EQ(Factory().SpareCount(), 0);
}

} // namespace
} // namespace fizzmere::board
