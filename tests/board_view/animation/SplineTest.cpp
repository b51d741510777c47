/*
 * Checks a spline that is addressed by distance along its nodes. Its curve is built on the first
 * evaluation and kept until it is marked dirty, so changing the nodes alone has no effect.
 * Constant speed needs a table of segments, which is calculated separately.
 */
#include "board_view/animation/Spline.h"

#include <gmock/gmock.h>

namespace fizzmere::board_view {
namespace {

MATCHER_P2(IsNear, x, y, "")
{
    return glm::distance(arg, Vector2(x, y)) < 0.001f;
}

TEST(Spline, BendsSmoothlyThroughItsNodes)
{
    Spline2 spline;
    spline.nodes = {{0, 0}, {1, 0}, {1, 1}};
    // Nothing has been built yet, and asking for the length does not build it.
    EXPECT_EQ(spline.FullLength(), 0);

    EXPECT_THAT(spline.Evaluate(-1), IsNear(0, 0));
    EXPECT_THAT(spline.Evaluate(1), IsNear(1, 0));
    EXPECT_THAT(spline.Evaluate(9), IsNear(1, 1));
    // The tangents are control points, not directions. They lie opposite each other around the
    // node (1, 0), each a third of a unit away along the diagonal: 0.3333 * 0.7071 = 0.2357.
    EXPECT_THAT(spline.EvaluateWithInfo(0.5f).curve.endTangent, IsNear(0.7643f, -0.2357f));
    EXPECT_THAT(spline.EvaluateWithInfo(1.5f).curve.startTangent, IsNear(1.2357f, 0.2357f));
    // The full length adds the straight distances between nodes, 1 + 1, while the real length
    // follows the curve.
    EXPECT_EQ(spline.FullLength(), 2);
    EXPECT_NEAR(spline.RealLength(), 2.072f, 0.001f);

    spline.nodes.pop_back();
    EXPECT_THAT(spline.Evaluate(9), IsNear(1, 1));
    spline.MakeDirty();
    EXPECT_THAT(spline.Evaluate(9), IsNear(1, 0));
}

// The lengths stay those of the last rebuild until the next one, however late the real length is first asked for.
TEST(Spline, ItsLengthsAreThoseOfTheLastRebuild)
{
    Spline2 spline;
    spline.nodes = {{0, 0}, {1, 0}, {1, 1}};
    spline.CalculateSpline();
    spline.nodes = {{0, 0}, {3, 0}};
    spline.MakeDirty();
    EXPECT_EQ(spline.FullLength(), 2);
    EXPECT_NEAR(spline.RealLength(), 2.072f, 0.001f);

    spline.CalculateSpline();
    EXPECT_EQ(spline.FullLength(), 3);
    EXPECT_NEAR(spline.RealLength(), 3, 0.001f);
}

TEST(Spline, CopesWithTooFewNodes)
{
    Spline2 spline;
    spline.cyclic = true;
    // Without nodes the origin is returned, also when no segments were calculated.
    EXPECT_THAT(spline.Evaluate(0), IsNear(0, 0));
    EXPECT_THAT(spline.GetLinearPosition(1), IsNear(0, 0));

    spline.nodes = {{3, 4}};
    spline.MakeDirty();
    EXPECT_THAT(spline.Evaluate(0), IsNear(3, 4));

    spline.cyclic = false;
    spline.MakeDirty();
    // A single node makes a spline only when it is cyclic and can close on itself; otherwise the
    // origin is returned again.
    EXPECT_THAT(spline.Evaluate(0), IsNear(0, 0));
}

TEST(Spline, SegmentsGiveConstantSpeedWhereTheCurveEases)
{
    Spline2 spline;
    spline.nodes = {{0, 0}, {8, 0}};
    spline.cyclic = true;
    spline.CalculateSegments(16);

    // A quarter of the way eases to 3 * 0.0625 - 2 * 0.015625 = 0.15625, which is 1.25 of 8.
    EXPECT_THAT(spline.Evaluate(2), IsNear(1.25f, 0));
    EXPECT_THAT(spline.GetLinearPosition(2), IsNear(2, 0));
    // The closed path is 16 long: 8 out, then 2 back from the far node.
    EXPECT_THAT(spline.GetLinearPosition(10), IsNear(6, 0));
}

} // namespace
} // namespace fizzmere::board_view
