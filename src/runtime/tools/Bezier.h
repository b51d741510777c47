#pragma once

#include "core/math/Vector.h"

// Points on cubic Bezier curves, given by their control points or by how far they bow aside.

namespace fizzmere::runtime::Bezier {

/// On the cubic curve.
Vector3 CalculateBezierPoint(Vector3 from, Vector3 to, Vector3 controlA, Vector3 controlB, float t);

/// On a cubic curve that bows to the right of its way by `weight * direction`.
Vector3 CalculateBezierPoint(Vector3 from, Vector3 to, float weight, float direction, float t);

} // namespace fizzmere::runtime::Bezier
