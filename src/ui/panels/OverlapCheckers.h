#pragma once

#include "core/math/Rect.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <functional>
#include <optional>
#include <vector>

// These tell which of many fixed elements overlap a moving window, at a cost that follows the edges crossed and not
// the number of elements. Touching is not overlapping. Build a new checker when the elements change.

namespace fizzmere::ui {

/// A cursor over one edge of every element. Those below the threshold are inside or, reversed, those above it;
/// one exactly on it stays as it was.
class ThresholdChecker
{
public:
    struct Change
    {
        std::size_t element;
        bool isInside;
    };

    /// The order is taken now, from the values of this moment; later checks read each value again. An element whose
    /// value is not a number is left out: it could not be ordered, and it would stop the cursor for all behind it.
    ThresholdChecker(std::size_t count, bool reverse, std::function<float(std::size_t element)> valueGetter);

    /// Makes at most one change.
    std::optional<Change> Check(float threshold);

    /// Nothing is inside any longer, without a report.
    void Clear() { closestInsideIndex = -1; }

private:
    float Value(std::ptrdiff_t index) const { return valueGetter(sortedList[index]) * reverse; }

    std::ptrdiff_t closestInsideIndex = -1;
    std::vector<std::size_t> sortedList;
    float reverse;
    std::function<float(std::size_t)> valueGetter;
};

/// What the two checkers share: an element is inside when all its edges are.
template <class T, std::size_t EdgeCount>
class EdgeCheckers
{
public:
    /// Called at every crossing of an edge, so also with a state that the element has already.
    using Callback = std::function<void(const T& element, bool isInside)>;

protected:
    /// The function gives an element's edges in pairs: a start, then an end.
    EdgeCheckers(std::vector<T> source, std::function<std::array<float, EdgeCount>(const T&)> edges)
        : elements(std::move(source)), insideEdges(elements.size()), edgesOf(std::move(edges))
    {
        for (std::size_t edge = 0; edge < EdgeCount; ++edge)
            checkers.emplace_back(elements.size(), edge % 2 == 1,
                                  [this, edge](std::size_t element) { return edgesOf(elements[element])[edge]; });
    }

    // The edge checkers read the elements through this object.
    EdgeCheckers(const EdgeCheckers&) = delete;
    EdgeCheckers& operator=(const EdgeCheckers&) = delete;

    /// Steps every edge once; false when nothing changed.
    bool Step(const std::array<float, EdgeCount>& thresholds, const Callback& callback)
    {
        bool changed = false;
        for (std::size_t edge = 0; edge < EdgeCount; ++edge)
        {
            const std::optional<ThresholdChecker::Change> change = checkers[edge].Check(thresholds[edge]);
            if (!change)
                continue;
            changed = true;
            insideEdges[change->element][edge] = change->isInside;
            if (callback)
                callback(elements[change->element], insideEdges[change->element].all());
        }
        return changed;
    }

    std::vector<T> elements;
    std::vector<std::bitset<EdgeCount>> insideEdges;
    std::function<std::array<float, EdgeCount>(const T&)> edgesOf;
    std::vector<ThresholdChecker> checkers;
};

/// A span is (start, end).
template <class T>
class Overlap1DChecker : public EdgeCheckers<T, 2>
{
public:
    template <class SpanOf>
    Overlap1DChecker(std::vector<T> source, SpanOf spanOf)
        : EdgeCheckers<T, 2>(std::move(source), [spanOf](const T& element) {
              const Vector2 span = spanOf(element);
              return std::array{span.x, span.y};
          })
    {}

    /// One step; repeat it until it returns false.
    bool Check(Vector2 span, const typename Overlap1DChecker::Callback& callback)
    {
        return this->Step({span.y, span.x}, callback);
    }

    /// Starts again from nothing inside, without a report. The edges are forgotten too, not only the cursors, so
    /// that an element which the next span leaves out on one side is not reported inside when it enters the other.
    void Clear()
    {
        std::ranges::for_each(this->checkers, &ThresholdChecker::Clear);
        std::ranges::fill(this->insideEdges, 0);
    }
};

template <class T>
class Overlap2DChecker : public EdgeCheckers<T, 4>
{
public:
    using typename EdgeCheckers<T, 4>::Callback;

    template <class RectOf>
    Overlap2DChecker(std::vector<T> source, RectOf rectOf)
        : EdgeCheckers<T, 4>(std::move(source), [rectOf](const T& element) {
              const Rect rect = rectOf(element);
              return std::array{rect.YMin(), rect.YMax(), rect.XMin(), rect.XMax()};
          })
    {}

    void Check(const Rect& window, const Callback& callback)
    {
        while (this->Step({window.YMax(), window.YMin(), window.XMax(), window.XMin()}, callback))
            continue;
    }

    /// For a long move: reports only the elements whose state has changed in the end, once each and in order.
    void Jump(const Rect& window, const Callback& callback)
    {
        const auto before = this->insideEdges;
        Check(window, nullptr);
        for (std::size_t i = 0; i < before.size(); ++i)
            if (before[i].all() != this->insideEdges[i].all())
                callback(this->elements[i], this->insideEdges[i].all());
    }
};

} // namespace fizzmere::ui
