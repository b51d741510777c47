#pragma once

#include "runtime/random/EngineRandom.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace fizzmere::runtime {

/// Picks items by weight, with the engine's generator.
template <class T>
class Lottery
{
public:
    using ChanceModifierAction = std::function<float(const T& item, float weight)>;

    Lottery() = default;

    /// One ticket of weight 1 for each item.
    explicit Lottery(const std::vector<T>& items)
    {
        for (const T& item : items)
            Add(1, item);
    }

    /// Copies take the tickets only, never the modifier.
    Lottery(const Lottery& other) : tickets(other.tickets) {}
    Lottery& operator=(const Lottery& other)
    {
        CopyFromOther(other);
        return *this;
    }
    virtual ~Lottery() = default;

    void CopyFromOther(const Lottery& other) { tickets = other.tickets; }

    void Add(float weight, T item) { tickets.push_back({std::move(item), weight}); }

    /// Removes the item's first ticket.
    void Remove(const T& item)
    {
        if (const auto found = std::ranges::find(tickets, item, &Ticket::obj); found != tickets.end())
            tickets.erase(found);
    }

    void Clear() { tickets.clear(); }
    int Count() const { return static_cast<int>(tickets.size()); }
    bool Contains(const T& item) const { return std::ranges::find(tickets, item, &Ticket::obj) != tickets.end(); }

    float GetFullWeight() const
    {
        float sum = 0;
        for (const Ticket& ticket : tickets)
            sum += WeightOf(ticket);
        return sum;
    }

    /// An empty T when there is nothing to pick. A draw of exactly 0 picks the first ticket, whatever its weight.
    T PickRandomItem(bool remove = false)
    {
        const float draw = GetNextRandomFloat();
        const float target = draw * GetFullWeight();
        float sum = 0;
        for (auto ticket = tickets.begin(); ticket != tickets.end(); ++ticket)
        {
            sum += WeightOf(*ticket);
            if (target <= sum)
            {
                T item = ticket->obj;
                if (remove)
                    tickets.erase(ticket);
                return item;
            }
        }
        return T{};
    }

    /// When set, gives the weight to use in place of a ticket's own.
    ChanceModifierAction chanceModifier;

protected:
    virtual float GetNextRandomFloat() { return EngineRandom::Default().GetNextFloat(); }

private:
    struct Ticket
    {
        T obj;
        float weightedChance;
    };

    float WeightOf(const Ticket& ticket) const
    {
        return chanceModifier ? chanceModifier(ticket.obj, ticket.weightedChance) : ticket.weightedChance;
    }

    std::vector<Ticket> tickets;
};

/// A lottery that draws from a given source.
template <class T>
class SeededLottery : public Lottery<T>
{
public:
    explicit SeededLottery(Ref<IRandom> random) : random(std::move(random)) {}
    SeededLottery(Ref<IRandom> random, const Lottery<T>& other) : Lottery<T>(other), random(std::move(random)) {}
    SeededLottery(Ref<IRandom> random, const std::vector<T>& items) : Lottery<T>(items), random(std::move(random)) {}

protected:
    float GetNextRandomFloat() override { return random->GetNextFloat(); }

private:
    Ref<IRandom> random;
};

} // namespace fizzmere::runtime
