/*
 * Turns a list of nodes into cubic curves and answers where a position along them lies. MakeDirty
 * just marks the curves as stale; CalculateSpline rebuilds them, and the evaluating methods call
 * it first. FullLength, RealLength and GetLinearPosition do not, and so answer from the last
 * rebuild or the last CalculateSegments.
 */
#include "board_view/animation/Spline.h"

#include <algorithm>

namespace fizzmere::board_view {
namespace {

// Sixty points make 59 straight pieces to add up.
constexpr int RealLengthSamples = 60;
constexpr float Third = 1.0f / 3;

/// Which of the pieces, laid end to end, holds a position, and at what fraction. There must be a piece.
template <class Piece>
std::pair<std::size_t, float> Locate(const std::vector<Piece>& pieces, float position)
{
    // Positions before the start give the start of the first piece, and those past the end give
    // the end of the last.
    if (position < 0)
        return {0, 0};

    float start = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        // With pieces of 2 and 3, position 3.5 lies in the second at 1.5 / 3 = 0.5. The strict
        // comparison passes over pieces of no length, which could not be divided by.
        if (position < start + pieces[i].length)
            return {i, (position - start) / pieces[i].length};
        start += pieces[i].length;
    }
    return {pieces.size() - 1, 1};
}

} // namespace

template <class Point>
Point Spline<Point>::Curve::PointAt(float t) const
{
    const float u = 1 - t;
    // The Bernstein form of a cubic Bezier curve: `start` at 0, `end` at 1, pulled towards the two
    // control points between.
    return u * u * u * start + 3 * u * u * t * startTangent + 3 * u * t * t * endTangent + t * t * t * end;
}

template <class Point>
void Spline<Point>::MakeDirty()
{
    isDirty = true;
    WasMadeDirty.Raise(*this);
}

template <class Point>
void Spline<Point>::CalculateSpline()
{
    if (!std::exchange(isDirty, false))
        return;

    curves.clear();
    fullLength = 0;
    // Four nodes make three curves, or four when cyclic. An open spline without nodes gets -1
    // here, and so no curves.
    const int count = static_cast<int>(nodes.size()) - (cyclic ? 0 : 1);
    for (int i = 0; i < count; ++i)
        fullLength += curves.emplace_back(MakeCurve(i, count)).length;
    realLength.reset();
}

template <class Point>
auto Spline<Point>::MakeCurve(int index, int curveCount) const -> Curve
{
    // Adding the size before the remainder lets the node before the first wrap round: index 0 with
    // offset -1 gives 3 of 4 nodes.
    const auto node = [&](int offset) { return nodes[(index + offset + nodes.size()) % nodes.size()]; };
    const Point start = node(0);
    const Point end = node(1);
    const Point direction = Normalized(end - start);
    const float length = glm::distance(start, end);

    // At a node the curve halves the angle between the chords that meet there; a free end points along its chord.
    const bool startsFree = !cyclic && index == 0;
    const bool endsFree = !cyclic && index == curveCount - 1;
    const Point leaving = startsFree ? end - start : Normalized(Normalized(start - node(-1)) + direction) * length;
    // Points backwards, from the end node into the curve, hence the reversed signs.
    const Point arriving = endsFree ? start - end : Normalized(Normalized(end - node(2)) - direction) * length;
    return {start, start + leaving * Third, end, end + arriving * Third, length};
}

template <class Point>
float Spline<Point>::RealLength() const
{
    if (realLength)
        return *realLength;
    float length = 0;
    Point previous = InfoAt(0).position;
    // Samples lie at even steps of chord length, the first at 0 and the last at FullLength.
    for (int i = 1; i < RealLengthSamples; ++i)
    {
        const Point point = InfoAt(static_cast<float>(i) * fullLength / (RealLengthSamples - 1)).position;
        length += glm::distance(std::exchange(previous, point), point);
    }
    realLength = length;
    return length;
}

template <class Point>
Point Spline<Point>::Evaluate(float position)
{
    return EvaluateWithInfo(position).position;
}

template <class Point>
auto Spline<Point>::EvaluateWithInfo(float position) -> SplineInfo
{
    CalculateSpline();
    return InfoAt(position);
}

template <class Point>
auto Spline<Point>::InfoAt(float position) const -> SplineInfo
{
    // Locate must not be given an empty list.
    if (curves.empty())
        return {};

    const auto [index, alpha] = Locate(curves, position);
    return {curves[index].PointAt(alpha), curves[index], static_cast<int>(index), alpha};
}

template <class Point>
void Spline<Point>::CalculateSegments(int count)
{
    CalculateSpline();
    segments.clear();
    for (int i = 0; i < count; ++i)
    {
        const float step = fullLength / static_cast<float>(count);
        const Point from = Evaluate(step * static_cast<float>(i));
        const Point to = Evaluate(step * static_cast<float>(i + 1));
        // The steps are equal in chord length but not in true length, so each piece stores its
        // own; GetLinearPosition relies on that for an even speed.
        segments.push_back({from, to, glm::distance(from, to)});
    }
}

template <class Point>
Point Spline<Point>::GetLinearPosition(float distance) const
{
    // Also the case after a count of 0 or less, which leaves no segments.
    if (segments.empty())
        return {};

    const auto [index, fraction] = Locate(segments, distance);
    // Rounding in the division may give slightly more than 1, which would overshoot the segment.
    return glm::mix(segments[index].from, segments[index].to, std::min(fraction, 1.0f));
}

// The header declares both as extern templates, so their code has to be instantiated here; another
// point type needs a line of its own in both files.
template class Spline<Vector2>;
template class Spline<Vector3>;

} // namespace fizzmere::board_view
