/*
 * Checks the pure helpers for angles, curves, lookups and weighted draws, and one throw played in
 * a world. Curves and draws use the engine's shared random generator, so tests that depend on it
 * seed it first and check either what chance cannot change or a count within a margin. The weight
 * tests also look at the public fields, because the order of entries and the running total decide
 * what is drawn.
 */
#include <gmock/gmock.h>

#include <map>

#include "engine/base/random.h"
#include "foundation/collections.h"
#include "foundation/error_log.h"
#include "foundation/geometry/paths.h"
#include "foundation/ordered_map.h"
#include "foundation/random/weight_util.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Vec2;
using testing::ElementsAre;

// Compares by component with a fixed tolerance, since the curves are worked out in floats.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4F);
    EXPECT_NEAR(actual.y, expected.y, 1e-4F);
}

void ExpectNear(engine::Vec3 actual, engine::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4F);
    EXPECT_NEAR(actual.y, expected.y, 1e-4F);
    EXPECT_NEAR(actual.z, expected.z, 1e-4F);
}

TEST(Geometry, AnglesCurvesAndArcs) {
    const engine::Quaternion up = UtilsExtend::AngleByVector({0, 0}, {0, 1});
    EXPECT_EQ(up.x, 0);
    EXPECT_EQ(up.y, 0);
    EXPECT_NEAR(up.EulerZ(), 90, 1e-4);
    EXPECT_NEAR(UtilsExtend::AngleByVector({0, 0}, {-1, 0}).EulerZ(), 180, 1e-4);
    EXPECT_NEAR(UtilsExtend::AngleByVector({0, 0}, {0, -1}).EulerZ(), 270, 1e-4);
    // Two equal points have no direction, so the result is the identity and not a division by a
    // zero length.
    EXPECT_EQ(UtilsExtend::AngleByVector({2, 2}, {2, 2}), engine::Quaternion());
    EXPECT_EQ((engine::Quaternion{0, 0, 0, 0}).EulerZ(), 0);

    engine::random::Seed(1);
    // The start is never among the points: one point is just the end, and four lie at t = 0.25,
    // 0.5, 0.75 and 1.
    EXPECT_THAT(UtilsExtend::DrawCurve({0, 0}, {10, 20}, 1), ElementsAre(Vec2{10, 20}));
    EXPECT_TRUE(UtilsExtend::DrawCurve({0, 0}, {10, 20}, 0).empty());
    const auto curve = UtilsExtend::DrawCurve({0, 0}, {8, 0}, 4);
    ASSERT_EQ(curve.size(), 4U);
    // Along x the control point is the sum of the ends, so the points lie where the curve is at t = 0.25 and so on.
    EXPECT_FLOAT_EQ(curve[0].x, 2 * 0.75F * 0.25F * 8 + 0.0625F * 8);
    ExpectNear(curve[3], {8, 0});

    ExpectNear(UtilsExtend::Parabola({0, 0}, {10, 4}, 5, 0), {0, 0});
    ExpectNear(UtilsExtend::Parabola({0, 0}, {10, 4}, 5, 1), {10, 4});
    // Halfway the line is at height 2 and the arc adds its full 5. The arc is 4 × 5 × t × (1 - t),
    // so at t = 2 it adds -40.
    ExpectNear(UtilsExtend::Parabola({0, 0}, {10, 4}, 5, 0.5F), {5, 7});
    // The line stops at its ends; the arc goes on below it.
    ExpectNear(UtilsExtend::Parabola({0, 0}, {10, 4}, 5, 2), {10, 4 - 40});

    // In depth the curve and the arc follow the line between the ends, and the arc rises along y alone.
    using engine::Vec3;
    engine::random::Seed(1);
    const auto deep = UtilsExtend::DrawCurve(Vec3{0, 0, 2}, Vec3{8, 0, 6}, 4);
    ASSERT_EQ(deep.size(), 4U);
    // The control point's z is 2 + 6 = 8, which gives 1.125 + 3 + 0.375 = 4.5.
    EXPECT_FLOAT_EQ(deep[0].z, 0.5625F * 2 + 2 * 0.75F * 0.25F * 8 + 0.0625F * 6);
    ExpectNear(deep[3], Vec3{8, 0, 6});
    // The curve has three points, weighted 0.25, 0.5 and 0.25 at its middle.
    ExpectNear(UtilsExtend::CalculateCubicBezierPoint(0.5F, Vec3{0, 0, 0}, Vec3{2, 4, 8}, Vec3{4, 0, 0}),
               Vec3{2, 2, 4});
    ExpectNear(UtilsExtend::Parabola(Vec3{0, 0, 0}, Vec3{10, 4, 20}, 5, 0.5F), Vec3{5, 7, 10});
    ExpectNear(UtilsExtend::Parabola(Vec3{0, 0, 0}, Vec3{10, 4, 20}, 5, 2), Vec3{10, 4 - 40, 20});

    // Callers can rely on the order: down and up come first. The distance counts along each axis,
    // so diagonal points lie farther away.
    const auto round = UtilsExtend::EightRound(Vec2{0, 0}, 1.0F);
    EXPECT_EQ(round[0], (Vec2{0, -1}));
    EXPECT_EQ(round[1], (Vec2{0, 1}));
    EXPECT_EQ(round[2], (Vec2{1, -1}));
    EXPECT_EQ(round[7], (Vec2{-1, 0}));
}

class Throw : public support::EngineTest {};

TEST_F(Throw, LandsExactlyWhereItWasThrown) {
    engine::Node& stone = world_.Root().AddChild("stone");
    stone.SetWorldPosition({100, 100});
    UtilsExtend::DoParabola(stone, {300, 100}, 1);
    Play(0.5);
    // Both ends are at height 100, so at half time the arc itself adds 100. The margin allows for
    // whole frames.
    EXPECT_NEAR(stone.WorldPosition().y, 200, 3);
    Play(0.6);
    EXPECT_EQ(stone.WorldPosition(), (Vec2{300, 100}));
}

TEST(Collections, GetValueNeverAddsTheKey) {
    std::map<int, int64_t> numbers{{1, 5}};
    OrderedMap<std::string, std::shared_ptr<int>> records{{"a", std::make_shared<int>(3)}};
    EXPECT_EQ(UtilsExtend::GetValue(numbers, 1), 5);
    // A missing key gives the value type's default, 0 or a null pointer, and the map does not grow
    // as it would with operator[].
    EXPECT_EQ(UtilsExtend::GetValue(numbers, 2), 0);
    EXPECT_EQ(*UtilsExtend::GetValue(records, "a"), 3);
    EXPECT_EQ(UtilsExtend::GetValue(records, "b"), nullptr);
    EXPECT_EQ(numbers.size(), 1U);
    EXPECT_EQ(records.size(), 1U);
    EXPECT_EQ(UtilsExtend::Count(records), 1);
}

TEST(Collections, TheErrorLogCanBeSwitchedOff) {
    support::ProblemLog problems;
    Log::Error("item is null");
    // Two arguments make two entries, not one joined text.
    Log::Error("two", "entries");
    EXPECT_THAT(problems.Take(), ElementsAre("item is null", "two", "entries"));
    // The switch is shared by the whole process, so it has to be turned on again or later tests
    // would log nothing.
    Log::show = false;
    Log::Error("hidden");
    Log::show = true;
    EXPECT_TRUE(problems.Take().empty());
}

TEST(WeightUtil, DrawsInProportionAndPopsTheDrawnEntry) {
    WeightUtil<std::string> empty;
    EXPECT_EQ(empty.GetOne(), "");
    EXPECT_EQ(empty.Pop(), "");
    EXPECT_FALSE(empty.CanPop());

    WeightUtil<int> zero;
    zero.SetVal(7, 0);
    // CanPop asks whether there are entries, not whether one can be drawn. With a total weight of
    // 0 Pop returns int's default, not 7, and the entry stays.
    EXPECT_TRUE(zero.CanPop());
    EXPECT_EQ(zero.Pop(), 0);
    EXPECT_EQ(zero.valList.size(), 1U);

    WeightUtil<char> walk;
    walk.SetVal('a', 5);
    walk.SetVal('b', 5);
    walk.SetVal('c', 1);
    // The first draw sorts by rising weight and keeps equal weights in the order they were added.
    // A new entry clears the flag, so the next draw has to sort again.
    walk.GetOne();
    EXPECT_TRUE(walk.sorted);
    EXPECT_EQ(walk.valList[0].val, 'c');
    EXPECT_EQ(walk.valList[1].val, 'a');
    EXPECT_EQ(walk.valList[2].val, 'b');
    walk.SetVal('d', 2);
    EXPECT_FALSE(walk.sorted);

    engine::random::Seed(5);
    std::map<char, int> drawn;
    WeightUtil<char> odds;
    odds.SetVal('b', 3);
    odds.SetVal('a', 1);
    for (int i = 0; i < 40000; ++i) ++drawn[odds.GetOne()];
    // Weights 1 and 3 share 40000 draws as 10000 and 30000. The standard deviation is about 87, so
    // a margin of 400 is wide.
    EXPECT_NEAR(drawn['a'], 10000, 400);
    EXPECT_NEAR(drawn['b'], 30000, 400);

    for (int round = 0; round < 50; ++round) {
        WeightUtil<char> pair;
        pair.SetVal('a', 1);
        pair.SetVal('b', 3);
        const char first = pair.Pop();
        // Popping takes the entry's weight off the total of 4. The rounds are repeated because
        // either entry may come first.
        EXPECT_EQ(pair.totalWeight, first == 'a' ? 3 : 1);
        EXPECT_EQ(pair.Pop(), first == 'a' ? 'b' : 'a');
        EXPECT_FALSE(pair.CanPop());
    }
}

}  // namespace
