#pragma once

#include "board_view/systems/GravityPath.h"

#include <limits>

namespace fizzmere::board_view {

/// Turns the jumps that the rules make from cell to cell into a fall with a small bounce.
class PieceVisualGravitySystem : public board::System
{
public:
    struct SimulationSettings
    {
        float gravity = 1;
        float restitution = 0.25f;

        bool operator==(const SimulationSettings&) const = default;
    };

    SimulationSettings simulationSettings;

    void SetComponentTypes(board::ComponentList& types) override;
    void Initialize(board::World& world) override;
    void EntityAdded(board::Entity& entity) override;
    void EntityRemoved(board::Entity& entity) override;
    void Update(float dt) override;

private:
    struct Body
    {
        Ref<board::Entity> entity;

        /// Null until the first update.
        std::shared_ptr<const GravityPath> path;
        float position = 0;

        /// Per update, not per second. At rest the body lands again in every update.
        float velocity = 0;
        float prevScale = std::numeric_limits<float>::max();

        /// The cell whose coordinate on the path was looked up last, and that coordinate.
        const board::Cell* targetCell = nullptr;
        float target = 0;

        /// The coordinate at which the body was last shown, and the position that it gave. A body at rest is shown at
        /// the same coordinate in every update, which changes nothing while its position is still that one.
        float shownAt = std::numeric_limits<float>::quiet_NaN();
        Vector2 shownPosition;

        /// The time step under which a move changes nothing, as the latest one left the body; NaN while it moves.
        float stillUnder = std::numeric_limits<float>::quiet_NaN();

        /// Set when the body was found still, with the entity's place revision then: while neither the revision nor
        /// the time step changes, it is still without a look at its cell and position.
        bool isResting = false;
        unsigned restingRevision = 0;
    };

    void CloseGaps();
    void ShuffleSystemOnShuffleComplete(const board::EntityList& shuffled);
    float SmoothDeltaTime(float dt);

    /// Puts the body on the path of its cell, and gives the coordinate of the cell.
    std::optional<float> Start(Body& body, const board::Cell& cell);
    static std::optional<float> TargetOf(Body& body, const board::Cell& cell);
    void Move(Body& body, float target, float dt) const;
    bool IsStill(const Body& body, float target, float dt) const;
    static bool IsStillAt(const Body& body, const board::Cell& cell, float dt);
    static void Show(Body& body);

    Ref<GravityPathSystem> gravityPathSystem;
    /// In joining order. The body of an entity that has left stays, empty, until the next update.
    std::vector<Body> bodies;
    std::size_t gaps = 0;
    std::vector<float> smoothedDeltaTime;

    /// The settings under which the still bodies were found still.
    SimulationSettings stillSettings;
};

} // namespace fizzmere::board_view
