/*
 * Checks the RUtils helpers for maps and queues, which return whether they succeeded; those that
 * look up or take a value hand it back through an argument. On a miss that argument is set to
 * null, so the tests give it a non-null pointer first to see it cleared.
 */
#include "engine/script/r_utils.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <queue>
#include <string>

namespace {

using namespace engine::script;

TEST(RUtils, MapsTellWhetherTheKeyWasThereAndKeepWhatIsThere) {
    std::map<std::string, std::shared_ptr<int>> map;
    std::shared_ptr<int> value = std::make_shared<int>(0);
    EXPECT_FALSE(RUtils::Remove(map, "absent", value));
    EXPECT_EQ(value, nullptr);

    const auto first = std::make_shared<int>(1);
    EXPECT_TRUE(RUtils::TryAdd(map, "a", first));
    EXPECT_FALSE(RUtils::TryAdd(map, "a", std::make_shared<int>(2)));
    EXPECT_EQ(map.at("a"), first);
    EXPECT_TRUE(RUtils::Remove(map, "a", value));
    EXPECT_EQ(value, first);
    EXPECT_TRUE(map.empty());
}

TEST(RUtils, QueuesTellWhetherTheyHeldAHead) {
    std::queue<std::shared_ptr<int>> queue;
    std::shared_ptr<int> item = std::make_shared<int>(0);
    EXPECT_FALSE(RUtils::TryPeek(queue, item));
    EXPECT_EQ(item, nullptr);
    // TryPeek has just cleared item, so it is filled again for TryDequeue.
    item = std::make_shared<int>(0);
    EXPECT_FALSE(RUtils::TryDequeue(queue, item));
    EXPECT_EQ(item, nullptr);

    queue.push(std::make_shared<int>(7));
    queue.push(std::make_shared<int>(8));
    EXPECT_TRUE(RUtils::TryPeek(queue, item));
    EXPECT_EQ(*item, 7);
    // Two are still held: peeking takes nothing off, so the dequeue below gets 7 again.
    EXPECT_EQ(queue.size(), 2U);
    EXPECT_TRUE(RUtils::TryDequeue(queue, item));
    EXPECT_EQ(*item, 7);
    EXPECT_EQ(*queue.front(), 8);
}

}  // namespace
