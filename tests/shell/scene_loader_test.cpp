#include <gmock/gmock.h>

#include "engine/scene/world.h"
#include "shell/ui/scene_loader.h"
#include "tests/support/engine_test.h"

namespace {

class SceneLoaderTest : public support::EngineTest {
protected:
    SceneLoaderTest() {
        for (const char* name : {"first", "second", "third"}) {
            world_.GetScenes().Register(name, [](engine::Node& root) { root.AddChild("content"); });
        }
        world_.GetScenes().Load(0);
        Step();
        world_.GetScenes().Root().AddChild("loader").AddComponent<SceneLoader>();
    }
};

TEST_F(SceneLoaderTest, TheLatestActionRunsOnceShortlyAfterTheLoadIsSeenDone) {
    EXPECT_FALSE(SceneLoader::GetAsync());
    int first = 0;
    int second = 0;
    engine::StartRoutine(SceneLoader::LoadAsyncScene("second", [&] { ++first; }));
    engine::StartRoutine(SceneLoader::LoadAsyncScene(2, [&] { ++second; }));
    Step(3);
    EXPECT_EQ(world_.GetScenes().ActiveName(), "third");
    EXPECT_FALSE(SceneLoader::GetAsync());
    EXPECT_EQ(second, 0);
    Play(0.1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    Play(1);
    EXPECT_EQ(second, 1);
    // The loader came along into the new scene.
    EXPECT_TRUE(world_.GetScenes().Persistent().Find("loader"));
}

TEST_F(SceneLoaderTest, ADirectLoadOnlyRecordsItsAction) {
    int runs = 0;
    SceneLoader::LoadScene("second", [&] { ++runs; });
    Play(1);
    EXPECT_EQ(world_.GetScenes().ActiveName(), "second");
    EXPECT_EQ(SceneLoader::curLoadSceneName, "second");
    EXPECT_EQ(runs, 0);
}

}  // namespace
