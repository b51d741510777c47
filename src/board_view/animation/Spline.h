#pragma once

#include "core/math/Vector.h"
#include "core/object/Event.h"

#include <optional>
#include <utility>
#include <vector>

namespace fizzmere::board_view {

/// A smooth chain of cubic curves through nodes. Positions on it are measured along the straight chords between them.
template <class Point>
class Spline
{
public:
    struct Curve
    {
        Point PointAt(float t) const;

        Point start;

        /// The tangents are control points, not directions.
        Point startTangent;
        Point end;
        Point endTangent;

        /// The length of the chord.
        float length = 0;
    };

    struct SplineInfo
    {
        Point position;
        Curve curve;
        int curveIndex = 0;
        float alpha = 0;
    };

    /// Call after every change of `nodes` or `cyclic`; the next evaluation rebuilds the curves.
    void MakeDirty();
    void CalculateSpline();

    /// Zero when there are no curves.
    Point Evaluate(float position);
    SplineInfo EvaluateWithInfo(float position);

    /// Lays a polyline along the spline, for GetLinearPosition. Later changes of the nodes do not reach it.
    void CalculateSegments(int count);

    /// The point at a true distance along the polyline, for motion at a constant speed.
    Point GetLinearPosition(float distance) const;

    // The lengths are those of the last rebuild: of the chords and of the curves.
    float FullLength() const { return fullLength; }
    /// Measured on the first call after a rebuild, since most users of a spline never ask for it.
    float RealLength() const;

    std::vector<Point> nodes;
    bool cyclic = false;
    Event<Spline&> WasMadeDirty;

private:
    struct Segment
    {
        Point from;
        Point to;
        float length = 0;
    };

    Curve MakeCurve(int index, int curveCount) const;
    /// On the curves as they are, without a rebuild.
    SplineInfo InfoAt(float position) const;

    bool isDirty = true;
    std::vector<Curve> curves;
    float fullLength = 0;
    mutable std::optional<float> realLength;
    std::vector<Segment> segments;
};

using Spline2 = Spline<Vector2>;
using Spline3 = Spline<Vector3>;

extern template class Spline<Vector2>;
extern template class Spline<Vector3>;

} // namespace fizzmere::board_view
