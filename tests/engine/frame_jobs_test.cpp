#include <gmock/gmock.h>

#include <vector>

#include "engine/render/cover_culling.h"
#include "engine/render/frame_damage.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr PixelClip kOutput{0, 0, 1280, 720};

/// Stands for a texture: the jobs only compare them.
SDL_Texture* Texture(int id) {
    static char textures[3];
    return reinterpret_cast<SDL_Texture*>(&textures[id]);
}

/// Sends an upright quad over `min`–`max` as a walk does.
void AddQuad(Frame& frame, SDL_Texture* texture, Vec2 min, Vec2 max) {
    const int base = static_cast<int>(frame.vertices.size());
    for (const Vec2 corner : {min, Vec2{max.x, min.y}, max, Vec2{min.x, max.y}}) {
        frame.vertices.push_back({.position = corner});
    }
    const int first = static_cast<int>(frame.indices.size());
    frame.indices.insert(frame.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    frame.JoinTriangles(texture, kOutput, first, 6);
    frame.pieces.push_back({texture, kOutput, first, 6});
}

void AddFill(Frame& frame, PixelClip rect) {
    frame.fills.push_back({rect, 10, 20, 30});
    const int fill = static_cast<int>(frame.fills.size()) - 1;
    frame.JoinFills(kOutput, fill, 1);
    frame.pieces.push_back({nullptr, kOutput, fill, 1, true});
}

TEST(FrameDamageTest, FindsWhereTwoFramesDrawDifferently) {
    Frame before;
    AddQuad(before, Texture(1), {100, 100}, {110, 110});
    AddQuad(before, Texture(1), {1000, 600}, {1010, 610});
    std::vector<PixelClip> rects;

    // A quad that moved is drawn anew where it was and where it is, a pixel beyond for filtering.
    Frame moved = before;
    for (int i = 0; i < 4; ++i) moved.vertices[i].position.x += 4;
    EXPECT_TRUE(FrameDamage::Between(before, moved, kOutput, rects));
    EXPECT_THAT(rects, ElementsAre(PixelClip{99, 99, 16, 12}));

    // Changes far apart stay apart.
    for (int i = 4; i < 8; ++i) moved.vertices[i].position.y -= 2;
    EXPECT_TRUE(FrameDamage::Between(before, moved, kOutput, rects));
    EXPECT_THAT(rects, ElementsAre(PixelClip{99, 99, 16, 12}, PixelClip{999, 597, 12, 14}));

    // A quad added at the end changes only where it lies, though the batches differ.
    Frame grown = before;
    AddQuad(grown, Texture(2), {500, 300}, {520, 310});
    EXPECT_TRUE(FrameDamage::Between(before, grown, kOutput, rects));
    EXPECT_THAT(rects, ElementsAre(PixelClip{499, 299, 22, 12}));

    // Over more than half the output, the frame is as well drawn whole.
    Frame covered = before;
    AddFill(covered, {0, 0, 1280, 400});
    EXPECT_FALSE(FrameDamage::Between(before, covered, kOutput, rects));
    EXPECT_THAT(rects, IsEmpty());

    EXPECT_FALSE(FrameDamage::Between(before, before, kOutput, rects)) << "alike";
    EXPECT_THAT(rects, IsEmpty());
}

TEST(CoverCullingTest, LeavesOutOnlyWhatALaterOpaqueFillHidesWholly) {
    Frame sent;
    AddFill(sent, {800, 0, 400, 400});                  // hides none of what comes after it
    AddQuad(sent, Texture(1), {900, 100}, {920, 120});  // within that fill, drawn over it
    AddQuad(sent, Texture(1), {100, 100}, {120, 120});  // under the page
    AddQuad(sent, Texture(2), {180, 100}, {210, 120});  // partly beyond it
    AddFill(sent, {0, 0, 200, 300});                    // the page
    AddQuad(sent, Texture(1), {50, 50}, {60, 60});      // over the page
    Frame drawn;
    CoverCulling culling;
    culling.LeaveOutCovered(sent, drawn);

    ASSERT_EQ(drawn.vertices.size(), 12U) << "three quads of four corners";
    EXPECT_EQ(drawn.vertices[0].position, (Vec2{900, 100}));
    EXPECT_EQ(drawn.vertices[4].position, (Vec2{180, 100}));
    EXPECT_EQ(drawn.vertices[8].position, (Vec2{50, 50}));
    EXPECT_EQ(drawn.fills, sent.fills);
    ASSERT_EQ(drawn.batches.size(), 5U);
    EXPECT_EQ(drawn.batches[2].texture, Texture(2));

    // Without a fill large enough to hide anything, the frame is drawn as sent.
    Frame small;
    AddQuad(small, Texture(1), {10, 10}, {20, 20});
    AddFill(small, {0, 0, 40, 40});
    culling.LeaveOutCovered(small, drawn);
    EXPECT_EQ(drawn, small);
}

}  // namespace
}  // namespace engine
