/*
 * Evaluates cubic curves in Bernstein form; the overload with a weight derives two control points
 * and passes them to the other one.
 */
#include "runtime/tools/Bezier.h"

namespace fizzmere::runtime::Bezier {

Vector3 CalculateBezierPoint(Vector3 from, Vector3 to, Vector3 controlA, Vector3 controlB, float t)
{
    const float u = 1 - t;
    return u * u * u * from + 3 * u * u * t * controlA + 3 * u * t * t * controlB + t * t * t * to;
}

Vector3 CalculateBezierPoint(Vector3 from, Vector3 to, float weight, float direction, float t)
{
    const Vector3 way = Normalized(to - from);
    // Going along +x, `way` is (1, 0, 0) and turns into (0, -1, 0), so weight 2 and direction 1
    // move both control points by (0, -2, 0).
    const Vector3 bow = Normalized(Vector3(way.y, -way.x, 0)) * weight * direction;
    return CalculateBezierPoint(from, to, from + bow, to + bow, t);
}

} // namespace fizzmere::runtime::Bezier
