#include <gmock/gmock.h>

#include "engine/physics/collider.h"
#include "engine/scene/animation.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/tilemap.h"
#include "tests/support/engine_test.h"

// What the world holds beside the screen's controls: colliders for rays from the camera, tile maps, the clocks of
// particle systems, and animation clips with their events.
namespace {

using engine::Vec2;
using engine::Vec3;
using testing::ElementsAre;

class WorldObjects : public support::EngineTest {
protected:
    /// A collider over the rectangle from `min`, `size` wide and high, at `depth`.
    engine::Collider& Box(const std::string& tag, Vec2 min, Vec2 size, float depth) {
        engine::Node& node = world_.Root().AddChild(
            tag, {.anchor_min = {0, 0}, .anchor_max = {0, 0}, .pivot = {0, 0}, .size_delta = size});
        node.SetWorldPosition(min);
        auto& collider = node.AddComponent<engine::Collider>();
        collider.SetTag(tag);
        collider.SetDepth(depth);
        return collider;
    }
    /// The tag that a ray through a point of the screen hits first, and where.
    std::optional<std::pair<std::string, Vec3>> Cast(Vec2 screen) {
        const auto hit = engine::physics::Raycast(engine::camera::ScreenPointToRay(screen));
        if (!hit) return std::nullopt;
        return std::pair{hit->collider->Tag(), hit->point};
    }
};

TEST_F(WorldObjects, ARayFromTheCameraHitsTheNearestLiveCollider) {
    Box("ground", {100, 100}, {400, 200}, 0);
    engine::Collider& crate = Box("crate", {300, 150}, {100, 100}, -2);
    engine::Collider& decal = Box("decal", {100, 100}, {50, 50}, 0);

    EXPECT_EQ(Cast({200, 250}), (std::pair<std::string, Vec3>{"ground", {200, 250, 0}}));
    EXPECT_EQ(Cast({350, 200}), (std::pair<std::string, Vec3>{"crate", {350, 200, -2}}));
    // At one depth, the one drawn over the other.
    EXPECT_EQ(Cast({120, 120})->first, "decal");
    EXPECT_EQ(Cast({50, 50}), std::nullopt);
    // The edge that the rectangle ends at is outside it.
    EXPECT_EQ(Cast({500, 120}), std::nullopt);

    crate.GetNode().SetActive(false);
    decal.SetEnabled(false);
    EXPECT_EQ(Cast({350, 200})->first, "ground");
    EXPECT_EQ(Cast({120, 120})->first, "ground");

    // A turned node turns its box; a ray that never reaches a box's depth misses it.
    engine::Node& beam = Box("beam", {600, 300}, {200, 20}, 0).GetNode();
    beam.SetRotation(90);
    EXPECT_EQ(Cast({595, 400})->first, "beam");
    EXPECT_EQ(Cast({700, 310}), std::nullopt);
    EXPECT_EQ(engine::physics::Raycast({{595, 400, 5}, {0, 0, 1}}), std::nullopt);
    EXPECT_EQ(engine::physics::Raycast(engine::camera::ScreenPointToRay({595, 400}), 5), std::nullopt);
}

TEST_F(WorldObjects, ATileMapPlacesItsCellsInTheWorldWithItsNode) {
    engine::Node& node = world_.Root().AddChild("map");
    node.SetWorldPosition({100, 50});
    auto& map = node.AddComponent<engine::Tilemap>();
    map.SetCellSize({32, 16, 4});
    EXPECT_EQ(map.CellToWorld({2, 1, 0}), (Vec3{164, 66, 0}));
    EXPECT_EQ(map.GetCellCenterWorld({2, 1, 0}), (Vec3{180, 74, 2}));
    EXPECT_EQ(map.GetCellCenterWorld({-1, 0, 1}), (Vec3{84, 58, 6}));

    map.SetOrigin({-8, 8, 0});
    node.SetScale(2);
    EXPECT_EQ(map.GetCellCenterWorld({0, 0, 0}), (Vec3{100 + 2 * 8, 50 + 2 * 16, 2}));
}

TEST_F(WorldObjects, AParticleSystemsClockRunsInGameTimeWhilePlaying) {
    engine::Node& node = world_.Root().AddChild("sparks");
    auto& sparks = node.AddComponent<engine::ParticleSystem>();
    sparks.SetDuration(1);
    EXPECT_TRUE(sparks.IsPlaying()) << "played as it woke";
    Play(0.25);
    EXPECT_NEAR(sparks.Time(), 0.25, 0.03);
    Play(1);
    EXPECT_NEAR(sparks.Time(), 0.25, 0.05) << "a loop comes round";

    sparks.Pause();
    Play(0.5);
    EXPECT_NEAR(sparks.Time(), 0.25, 0.05);
    node.SetActive(false);
    sparks.Play();
    Play(0.5);
    EXPECT_NEAR(sparks.Time(), 0.25, 0.05) << "a hidden system stands still";
    node.SetActive(true);

    sparks.SetLoop(false);
    Play(1);
    EXPECT_FALSE(sparks.IsPlaying());
    EXPECT_EQ(sparks.Time(), 0);
}

TEST_F(WorldObjects, AClipCallsItsEventsByNameAsItPlays) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "swing";
    clip->length = 1;
    clip->AddEvent({0.5F, "hit"});
    clip->AddEvent({0, "start"});
    clip->AddEvent({0.5F, "shout"});
    ASSERT_EQ(clip->events.size(), 3U);
    EXPECT_EQ(clip->events[0].functionName, "start");
    EXPECT_EQ(clip->events[2].functionName, "shout");

    engine::Node& node = world_.Root().AddChild("sword");
    auto& animation = node.AddComponent<engine::Animation>();
    std::vector<std::string> calls;
    for (const std::string name : {"start", "hit"}) {
        animation.SetReceiver(name, [&calls, name] { calls.push_back(name); });
    }
    animation.Play(clip);
    Play(0.4);
    EXPECT_THAT(calls, ElementsAre("start"));
    Play(0.2);
    EXPECT_THAT(calls, ElementsAre("start", "hit"));
    EXPECT_THAT(problems_.Take(), ElementsAre(testing::HasSubstr("shout")));
    Play(0.5);
    EXPECT_FALSE(animation.IsPlaying()) << "a clip that does not loop stops at its end";
    EXPECT_THAT(calls, ElementsAre("start", "hit"));

    // A looping clip comes round, and a receiver may stop it.
    calls.clear();
    animation.SetReceiver("shout", [&] {
        calls.push_back("shout");
        if (calls.size() > 4) animation.Stop();
    });
    clip->loop = true;
    animation.Play(clip);
    Play(3);
    EXPECT_THAT(calls, ElementsAre("start", "hit", "shout", "start", "hit", "shout"));
    EXPECT_FALSE(animation.IsPlaying());
}

}  // namespace
