#include <gtest/gtest.h>

#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "tests/support/shipped_config.h"
#include "tools/playthrough/run.h"

namespace {

// A short stretch of the play-through: a new character of the outer sect fights through the first stages, and the
// save it leaves is a whole record that carries what it did.
TEST(Playthrough, FirstStagesAdvanceAndTheSaveLoads) {
    test::LoadShippedConfig();
    const auto sects = playthrough::SectsByKind();
    // One sect of each kind, and three different sects.
    ASSERT_EQ(sects.size(), 3U);
    EXPECT_NE(sects[0].sect, sects[1].sect);
    EXPECT_NE(sects[1].sect, sects[2].sect);
    EXPECT_NE(sects[0].sect, sects[2].sect);
    playthrough::Options options{.sect = sects.front(), .seed = 7, .lastStage = 3, .buildingLevel = 0, .maxDays = 3};
    std::vector<int32_t> told;
    options.onStage = [&](int32_t stage, double) { told.push_back(stage); };

    const playthrough::Result result = playthrough::Play(options);
    ASSERT_TRUE(result.done);
    EXPECT_EQ(told, (std::vector<int32_t>{1, 2, 3}));
    for (int32_t stage = 2; stage <= 3; ++stage) {
        EXPECT_LE(*result.stageDays[stage - 1], *result.stageDays[stage]) << stage;
    }
    EXPECT_GT(result.level, 1);

    const auto saved = DataBase::StringToRoleData(result.save);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->MenPaiId, sects.front().sect);
    EXPECT_TRUE(saved->CheckMapPass(3));
    EXPECT_GE(saved->CurMap, 3);
    EXPECT_EQ(saved->Level, result.level);

    // The same seed plays the same game.
    options.onStage = nullptr;
    const playthrough::Result again = playthrough::Play(options);
    EXPECT_EQ(again.stageDays, result.stageDays);
    EXPECT_EQ(again.level, result.level);
    EXPECT_EQ(again.combatPower, result.combatPower);
}

}  // namespace
