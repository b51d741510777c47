#pragma once

#include "board/rules/LevelSimulation.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace fizzmere::board {

class CollectGoal;

/// Plays a board as a sensible person would, without looking ahead: it taps whatever does most for the open goals.
/// It draws no random numbers, so its games repeat.
class SimplePlayer
{
public:
    static constexpr float StepSeconds = 1.0f / 60;
    /// A board still changes in the steps after it first reports rest: a shuffle is regrouped, new jam joins.
    static constexpr int QuietSteps = 3;

    explicit SimplePlayer(Ref<LevelSimulation> simulation) : simulation(std::move(simulation)) {}

    /// The cells where a tap would use a move.
    std::vector<Point> PossibleTaps() const;
    std::optional<Point> ChooseTap() const;
    std::optional<Point> ChooseWorstTap() const;

    /// Steps until the board rests and knows its groups. Throws when that takes more than two minutes of its time.
    void Settle();

    /// Plays until the goals are met, nothing can be tapped or the moves run out. Gives the number of moves made.
    int Play(int moves);

    int StepsTaken() const { return stepsTaken; }

    /// Called after each step that the player takes.
    std::function<void()> stepped;

private:
    struct Choice
    {
        Point tap;
        int value;
    };

    /// One for each group.
    std::vector<Choice> Choices() const;
    EntityList TappablePieces() const;
    /// The goals that are not complete, which hold while a tap is chosen.
    std::vector<const CollectGoal*> OpenGoals() const;
    static bool IsWanted(const Entity& piece, std::span<const CollectGoal* const> openGoals);
    static int ValueOfClearing(const Entity& piece, std::span<const CollectGoal* const> openGoals);

    Ref<LevelSimulation> simulation;
    int stepsTaken = 0;
};

} // namespace fizzmere::board
