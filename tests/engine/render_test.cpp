#include "tests/support/render_test.h"

#include <gmock/gmock.h>

#include <cstring>

#include "engine/render/sprite_renderer.h"
#include "engine/tween/graphic_tweens.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"

namespace engine {
namespace {

using support::Pixel;
using testing::HasSubstr;

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

class RenderTest : public support::RenderTest {
protected:
    explicit RenderTest(int width = 1280, int height = 720) : support::RenderTest(width, height) {}

    Image& Box(const std::string& name, Rect rect, Color color, Node* parent = nullptr) {
        Image& image = Place(name, rect, parent).AddComponent<Image>();
        image.SetColor(color);
        return image;
    }
};

TEST_F(RenderTest, PlainColoursTintAndBlendInTreeOrder) {
    Box("back", {{100, 100}, {300, 300}}, {1, 0, 0, 1});
    Box("over", {{200, 200}, {400, 400}}, {0, 0, 1, 0.5F});
    Node& fading = Place("fading", {{500, 100}, {600, 200}});
    fading.AddComponent<GroupAlpha>().SetAlpha(0.5F);
    Box("inside", {{0, 0}, {100, 100}}, {1, 1, 1, 1}, &fading);
    Frame();

    EXPECT_TRUE(At({150, 150}).Near(kRed));
    EXPECT_TRUE(At({250, 250}).Near({128, 0, 127, 255})) << At({250, 250});
    EXPECT_TRUE(At({350, 350}).Near({0, 0, 128, 255})) << At({350, 350});
    EXPECT_TRUE(At({550, 150}).Near({128, 128, 128, 255})) << At({550, 150});
    EXPECT_TRUE(At({50, 50}).Near(kBlack));
}

TEST_F(RenderTest, NineSliceCornersKeepTheirSize) {
    // 32 pixels for 16 units, each corner 4 units of its own colour, the edges green and the middle grey.
    const auto sprite = MakeSprite(32, 32, {16, 16}, {4, 4, 4, 4}, [](int x, int y) {
        const bool left = x < 16;
        const bool top = y < 16;
        const bool edge_x = x < 8 || x >= 24;
        const bool edge_y = y < 8 || y >= 24;
        if (edge_x && edge_y) return left && top ? kRed : (!left && !top ? kBlue : kWhite);
        if (edge_x || edge_y) return kGreen;
        return Pixel{128, 128, 128, 255};
    });
    Image& image = Box("frame", {{100, 100}, {500, 300}}, {1, 1, 1, 1});
    image.SetSprite(sprite);
    image.SetType(Image::Type::Sliced);
    Frame();

    EXPECT_TRUE(At({101, 298}).Near(kRed)) << At({101, 298});    // top left
    EXPECT_TRUE(At({498, 101}).Near(kBlue)) << At({498, 101});   // bottom right
    EXPECT_TRUE(At({102, 200}).Near(kGreen)) << At({102, 200});  // left edge, stretched
    EXPECT_TRUE(At({300, 297}).Near(kGreen)) << At({300, 297});  // top edge
    EXPECT_TRUE(At({300, 200}).Near({128, 128, 128, 255})) << At({300, 200});
    EXPECT_TRUE(At({106, 200}).Near({128, 128, 128, 255})) << At({106, 200});  // the border ends at 4 units
}

/// A window of two thirds of the design size, as on a small laptop: most edges fall between pixels.
class SmallWindowRenderTest : public RenderTest {
protected:
    SmallWindowRenderTest() : RenderTest(854, 480) {}

    Pixel PixelAt(int x, int y) const {
        const auto* bytes = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {bytes[0], bytes[1], bytes[2], bytes[3]};
    }
};

TEST_F(SmallWindowRenderTest, FramesShowNoSeamsBetweenTheirSlices) {
    // One colour all over, so that a gap between slices shows the black behind and a bleed from the green picture
    // packed beside it in the page shows green. The borders are no whole number of the picture's pixels.
    const auto neighbour = MakeSprite(36, 36, {24, 24}, {}, [](int, int) { return kGreen; });
    const auto frame = MakeSprite(36, 36, {24, 24}, {5.3F, 7.1F, 4.9F, 6.7F}, [](int, int) { return kRed; });
    Box("neighbour", {{1200, 650}, {1236, 686}}, {1, 1, 1, 1}).SetSprite(neighbour);
    const std::vector<Rect> panels{
        {{100.3F, 100.6F}, {400.9F, 300.2F}},
        {{451.7F, 77.1F}, {713.4F, 180.8F}},
        {{120.2F, 400.5F}, {333.3F, 433.9F}},
        {{777.7F, 333.3F}, {1111.1F, 666.6F}},
    };
    for (size_t i = 0; i < panels.size(); ++i) {
        Image& image = Box("panel" + std::to_string(i), panels[i], {1, 1, 1, 1});
        image.SetSprite(frame);
        image.SetType(Image::Type::Sliced);
    }
    Frame();

    for (const Rect& panel : panels) {
        const Vec2 top_left = renderer_->View().ToPixels({panel.min.x, panel.max.y});
        const Vec2 bottom_right = renderer_->View().ToPixels({panel.max.x, panel.min.y});
        // Whole pixels inside the panel, short of its rim, where rounding may go either way.
        int wrong = 0;
        std::string first;
        for (int y = static_cast<int>(std::ceil(top_left.y)) + 1; y < static_cast<int>(bottom_right.y) - 1; ++y) {
            for (int x = static_cast<int>(std::ceil(top_left.x)) + 1; x < static_cast<int>(bottom_right.x) - 1; ++x) {
                if (PixelAt(x, y).Near(kRed)) continue;
                if (wrong++ == 0)
                    first =
                        testing::PrintToString(PixelAt(x, y)) + " at " + std::to_string(x) + "," + std::to_string(y);
            }
        }
        EXPECT_EQ(wrong, 0) << "the panel from " << panel.min.x << "," << panel.min.y << ", first " << first;
    }
}

TEST_F(RenderTest, PicturesDrawnSmallComeFromReducedCopies) {
    // A white column in every four: taken from the whole picture at a quarter of its size, a few samples see the
    // black columns alone; from a copy reduced by halves, every pixel is the mean of its four columns.
    const auto stripes = MakeSprite(64, 64, {64, 64}, {}, [](int x, int) {
        return x % 4 == 3 ? kWhite : Pixel{0, 0, 0, 255};
    });
    Image& image = Box("stripes", {{100, 100}, {116, 116}}, {1, 1, 1, 1});
    image.SetSprite(stripes);
    // Red in every other column, the rest clear: halved, the red keeps its colour at half its strength.
    Box("under", {{200, 100}, {216, 116}}, {0, 0, 1, 1});
    const auto rim = MakeSprite(32, 32, {32, 32}, {}, [](int x, int) { return x % 2 ? kRed : Pixel{0, 0, 0, 0}; });
    Box("rim", {{200, 100}, {216, 116}}, {1, 1, 1, 1}).SetSprite(rim);
    Frame();
    for (float x = 101.5F; x < 115; x += 1) {
        EXPECT_TRUE(At({x, 108}).Near({64, 64, 64, 255})) << x << ": " << At({x, 108});
        EXPECT_TRUE(At({x + 100, 108}).Near({128, 0, 127, 255})) << x + 100 << ": " << At({x + 100, 108});
    }

    // Scaled up by its node to the picture's own size, the image is laid out again from the picture itself.
    image.GetNode().SetScale({4, 4});
    Frame();
    EXPECT_EQ(renderer_->LastFrame().redrawn, 1);
    for (int column = 4; column < 60; ++column) {
        const Pixel expected = column % 4 == 3 ? kWhite : kBlack;
        EXPECT_TRUE(At({100.5F + static_cast<float>(column), 130}).Near(expected)) << column;
    }
    // A move within the same copy's range costs no new layout.
    image.GetNode().SetScale({3.5F, 3.5F});
    Frame();
    EXPECT_EQ(renderer_->LastFrame().redrawn, 0);
}

TEST_F(RenderTest, TheCopyPickedIsTheSmallestNoSmallerThanTheDrawnSize) {
    const auto sprite = MakeSprite(144, 100, {72, 50}, {}, [](int, int) { return kRed; });
    SpriteAtlas atlas(*sdl_);
    struct Case {
        Vec2 drawn;
        int halvings;
        float least;
        float most;
    };
    const std::vector<Case> cases{
        {{0, 0}, 0, 0, INFINITY},
        {{144, 100}, 0, 0.5F, INFINITY},
        {{100, 0}, 0, 0.72F, INFINITY},
        // Exactly half, as the flying icons are drawn at the design size.
        {{72, 50}, 1, 0.5F, 1},
        {{36, 40}, 1, 0.625F, 1.25F},
        {{18, 12.5F}, 3, 0, 1},
        // Never below eight pixels a side: 100 halves to 50, 25 and 13, no further.
        {{1, 1}, 3, 0, 12.5F},
    };
    for (const Case& test : cases) {
        const SpriteAtlas::Pick pick = atlas.Find(sprite->picture, test.drawn);
        ASSERT_TRUE(pick.region) << test.drawn.x;
        EXPECT_EQ(pick.region->halvings, test.halvings) << test.drawn.x;
        // The figures allow for the slack that lets a copy be a hair smaller than drawn.
        EXPECT_NEAR(pick.least, test.least, 0.01F * std::max(1.0F, test.least)) << test.drawn.x;
        if (test.most == INFINITY) {
            EXPECT_EQ(pick.most, INFINITY) << test.drawn.x;
        } else {
            EXPECT_NEAR(pick.most, test.most, 0.01F * std::max(1.0F, test.most)) << test.drawn.x;
        }
        const Vec2 pixels = pick.region->texels.Size() * pick.region->texture_size;
        EXPECT_NEAR(pixels.x, std::ceil(144 / std::exp2(static_cast<float>(test.halvings))), 0.01F) << test.drawn.x;
    }
}

TEST_F(RenderTest, FilledImagesShowTheirShare) {
    struct Case {
        Image::FillMethod method;
        float amount;
        std::vector<Vec2> filled;
        std::vector<Vec2> empty;
    };
    const std::vector<Case> cases{
        {Image::FillMethod::Horizontal, 0.5F, {{110, 150}, {195, 190}}, {{205, 150}, {290, 110}}},
        {Image::FillMethod::Vertical, 0.25F, {{150, 105}, {250, 120}}, {{150, 130}, {250, 190}}},
        // A quarter from twelve o'clock clockwise is the upper right quarter.
        {Image::FillMethod::Radial, 0.25F, {{260, 160}, {205, 190}}, {{140, 160}, {260, 140}, {140, 140}}},
        {Image::FillMethod::Radial, 0.75F, {{260, 160}, {260, 140}, {140, 140}}, {{140, 160}}},
    };
    for (const Case& test : cases) {
        Image& image = Box("bar", {{100, 100}, {300, 200}}, {1, 1, 1, 1});
        image.SetType(Image::Type::Filled);
        image.SetFillMethod(test.method);
        image.SetFillAmount(test.amount);
        Frame();
        for (const Vec2 point : test.filled) EXPECT_TRUE(At(point).Near(kWhite)) << point.x << "," << point.y;
        for (const Vec2 point : test.empty) EXPECT_TRUE(At(point).Near(kBlack)) << point.x << "," << point.y;
        image.GetNode().DestroyNow();
    }
}

TEST_F(RenderTest, TiledImagesRepeatAndPreservedOnesKeepTheirShape) {
    // Left half red, right half blue: 10 units by 10.
    const auto halves = MakeSprite(20, 20, {10, 10}, {}, [](int x, int) { return x < 10 ? kRed : kBlue; });
    Image& tiled = Box("tiled", {{100, 100}, {135, 110}}, {1, 1, 1, 1});
    tiled.SetSprite(halves);
    tiled.SetType(Image::Type::Tiled);
    // A wide sprite in a tall rectangle keeps its width and is centred.
    const auto wide = MakeSprite(40, 20, {20, 10}, {}, [](int, int) { return kGreen; });
    Image& kept = Box("kept", {{300, 100}, {400, 300}}, {1, 1, 1, 1});
    kept.SetSprite(wide);
    kept.SetPreserveAspect(true);
    Frame();

    for (const float x : {102.0F, 112.0F, 122.0F, 132.0F}) EXPECT_TRUE(At({x, 105}).Near(kRed)) << x;
    for (const float x : {107.0F, 117.0F, 127.0F}) EXPECT_TRUE(At({x, 105}).Near(kBlue)) << x;
    EXPECT_TRUE(At({137, 105}).Near(kBlack)) << "the last tile is cut at the edge";
    EXPECT_TRUE(At({350, 200}).Near(kGreen));
    EXPECT_TRUE(At({350, 170}).Near(kBlack)) << "above and below the kept shape is empty";
    EXPECT_TRUE(At({350, 230}).Near(kBlack));
}

TEST_F(RenderTest, ASpriteOfTheWorldIsDrawnAtItsOwnSizeAroundItsPivotAndTurnsWithIt) {
    const auto wide = MakeSprite(40, 20, {40, 20}, {}, [](int, int) { return kGreen; });
    // Its node's rectangle, laid out far larger, takes the sprite's size.
    Node& node = Place("flame", {{500, 300}, {900, 600}});
    node.AddComponent<SpriteRenderer>().SetSprite(wide);
    node.SetPivot({0.5F, 0.5F});
    node.SetWorldPosition({200, 200});
    Frame();
    EXPECT_TRUE(At({200, 200}).Near(kGreen));
    EXPECT_TRUE(At({218, 208}).Near(kGreen));
    EXPECT_TRUE(At({225, 200}).Near(kBlack));
    EXPECT_TRUE(At({200, 215}).Near(kBlack));

    node.SetRotation(90);
    Frame();
    EXPECT_TRUE(At({200, 215}).Near(kGreen));
    EXPECT_TRUE(At({215, 200}).Near(kBlack));
}

TEST_F(RenderTest, MasksClipAndHiddenOrDistantNodesCostNothing) {
    Node& window = Place("window", {{100, 100}, {300, 300}});
    window.AddComponent<RectMask>();
    Box("content", {{-50, -50}, {400, 400}}, {1, 0, 0, 1}, &window);
    Box("hidden", {{400, 400}, {500, 500}}, {0, 1, 0, 1}).GetNode().SetActive(false);
    Box("far", {{2000, 100}, {2100, 200}}, {0, 1, 0, 1});
    Frame();

    EXPECT_TRUE(At({150, 150}).Near(kRed));
    EXPECT_TRUE(At({90, 150}).Near(kBlack));
    EXPECT_TRUE(At({350, 150}).Near(kBlack));
    EXPECT_TRUE(At({450, 450}).Near(kBlack));
    EXPECT_EQ(renderer_->LastFrame().redrawn, 1) << "only the content was drawn";

    const Node& content = window.At("content");
    EXPECT_TRUE(content.GetComponent<Image>()->Hit({150, 150}));
    EXPECT_FALSE(content.GetComponent<Image>()->Hit({350, 150})) << "outside the mask";
}

TEST_F(RenderTest, AStillScreenRedrawsNothingAndAMoveOnlyTransforms) {
    std::vector<Image*> images;
    images.reserve(50);
    for (int i = 0; i < 50; ++i)
        images.push_back(&Box("box" + std::to_string(i), {{i * 20.0F, 10}, {i * 20.0F + 10, 20}}, {1, 1, 1, 1}));
    Frame();
    EXPECT_EQ(renderer_->LastFrame().redrawn, 50);
    EXPECT_EQ(renderer_->LastFrame().batches, 1) << "plain colours share one texture";

    EXPECT_TRUE(renderer_->LastFrame().drawn);

    // Whatever lies on the output stays there: a frame that shows the same is neither cleared nor drawn.
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    Frame();
    EXPECT_EQ(renderer_->LastFrame().redrawn, 0);
    EXPECT_EQ(renderer_->LastFrame().moved, 0);
    EXPECT_EQ(renderer_->LastFrame().visuals, 50);
    EXPECT_FALSE(renderer_->LastFrame().drawn);
    EXPECT_TRUE(At({65, 15}).Near(kBlack)) << At({65, 15});
    // An output that lost its picture asks for it again.
    renderer_->Invalidate();
    Frame();
    EXPECT_TRUE(renderer_->LastFrame().drawn);
    EXPECT_TRUE(At({65, 15}).Near(kWhite)) << At({65, 15});

    images[3]->GetNode().SetAnchoredPosition({500, 500});
    images[4]->SetColor({1, 0, 0, 1});
    Frame();
    EXPECT_EQ(renderer_->LastFrame().redrawn, 1);
    EXPECT_EQ(renderer_->LastFrame().moved, 2);
    EXPECT_TRUE(renderer_->LastFrame().drawn);
    EXPECT_TRUE(At({505, 505}).Near(kWhite));
    EXPECT_TRUE(At({85, 15}).Near(kRed));
    // Drawing in software, only what changed is drawn again: the rest of the output stays as it lay.
    renderer_->SetBackground({0, 1, 0, 1});
    Frame();
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    images[4]->SetColor({0, 0, 1, 1});
    images[3]->GetNode().SetAnchoredPosition({600, 500});
    Frame();
    EXPECT_TRUE(At({85, 15}).Near(kBlue)) << At({85, 15});
    EXPECT_TRUE(At({605, 505}).Near(kWhite)) << "where it went";
    EXPECT_TRUE(At({505, 505}).Near(kGreen)) << "where it was, the background";
    EXPECT_TRUE(At({45, 15}).Near(kBlack)) << "a box that did not change was not drawn";
    EXPECT_TRUE(At({1200, 700}).Near(kBlack)) << "nor the screen far from the change";
    renderer_->Invalidate();
    Frame();
    EXPECT_TRUE(At({45, 15}).Near(kWhite));
    images[4]->SetColor({1, 0, 0, 1});
    Frame();
    // A change and its undoing within one frame show nothing new.
    images[4]->SetColor({0, 1, 0, 1});
    images[4]->SetColor({1, 0, 0, 1});
    Frame();
    EXPECT_FALSE(renderer_->LastFrame().drawn);

    // A new size lays the quads out again, as a scrollbar's handle gets one when its list grows.
    images[5]->GetNode().SetSize({40, 40});
    Frame();
    EXPECT_EQ(renderer_->LastFrame().redrawn, 1);
    EXPECT_TRUE(At({115, 30}).Near(kWhite)) << At({115, 30});
}

TEST_F(RenderTest, ChangesFarApartRedrawOnlyTheirOwnRectangles) {
    // A counter in the top bar and a glow in the middle of a page, on a page that fills the screen.
    Box("page", {{0, 0}, {1280, 720}}, {1, 1, 1, 1});
    Image& counter = Box("counter", {{100, 680}, {160, 700}}, {1, 0, 0, 1});
    Image& glow = Box("glow", {{900, 200}, {940, 240}}, {1, 0, 0, 1});
    Image& neighbour = Box("neighbour", {{960, 200}, {1000, 240}}, {1, 0, 0, 1});
    Frame();
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);

    counter.SetColor({0, 0, 1, 1});
    glow.SetColor({0, 0, 1, 1});
    Frame();
    const std::vector<Renderer::Clip>& damage = renderer_->LastFrame().damage;
    ASSERT_EQ(damage.size(), 2U);
    int64_t area = 0;
    for (const Renderer::Clip& rect : damage) area += static_cast<int64_t>(rect.w) * rect.h;
    EXPECT_LT(area, 2 * 44 * 44) << "each box with a pixel around it";
    EXPECT_TRUE(At({130, 690}).Near(kBlue));
    EXPECT_TRUE(At({920, 220}).Near(kBlue));
    EXPECT_TRUE(At({500, 450}).Near(kBlack)) << "the page between the two was not drawn";
    EXPECT_TRUE(At({980, 220}).Near(kBlack)) << "nor a box beside one that did not change";

    // Changes side by side are drawn as one rectangle, and many changes apart are joined to a few.
    glow.SetColor({1, 0, 0, 1});
    neighbour.SetColor({0, 0, 1, 1});
    Frame();
    ASSERT_EQ(renderer_->LastFrame().damage.size(), 1U);
    EXPECT_TRUE(At({980, 220}).Near(kBlue));
    std::vector<Image*> dots;
    dots.reserve(20);
    for (int i = 0; i < 20; ++i) {
        dots.push_back(&Box("dot" + std::to_string(i), {{i * 60.0F, 400}, {i * 60.0F + 4, 404}}, {1, 1, 1, 1}));
    }
    Frame();
    for (Image* dot : dots) dot->SetColor({0, 1, 0, 1});
    Frame();
    EXPECT_LE(renderer_->LastFrame().damage.size(), Renderer::kMostDamageRects);
    EXPECT_TRUE(At({1142, 402}).Near(kGreen)) << "the last dot, whose rectangle was joined to another";
}

TEST_F(RenderTest, APartialRedrawShowsWhatAWholeOneWould) {
    // Pictures at their own size, turned, cut into a fan and laid over each other and over a translucent band.
    const auto spot = MakeSprite(24, 24, {24, 24}, {}, [](int x, int y) {
        return Pixel{255, x * 10, y * 10, 40 + (x + y) * 4};
    });
    Box("backdrop", {{0, 0}, {1280, 720}}, {0.3F, 0.2F, 0.1F, 1});
    Box("band", {{0, 280}, {1280, 400}}, {0.1F, 0.4F, 0.6F, 0.5F});
    std::vector<Image*> spots;
    spots.reserve(48);
    for (int i = 0; i < 24; ++i) {
        const float x = 60.0F + static_cast<float>(i) * 48;
        spots.push_back(&Box("spot" + std::to_string(i), {{x, 320}, {x + 24, 344}}, {1, 1, 1, 0.8F}));
        spots.back()->SetSprite(spot);
        spots.push_back(&Box("over" + std::to_string(i), {{x + 12, 332}, {x + 36, 356}}, {1, 1, 1, 1}));
        spots.back()->SetSprite(spot);
    }
    Node& turned = spots[6]->GetNode();
    turned.SetPivot({0.5F, 0.5F});
    turned.SetRotation(30);
    Image& dial = Box("dial", {{900, 500}, {924, 524}}, {1, 1, 1, 1});
    dial.SetSprite(spot);
    dial.SetType(Image::Type::Filled);
    dial.SetFillMethod(Image::FillMethod::Radial);
    dial.SetFillAmount(0.3F);
    Frame();

    spots[0]->SetColor({0, 1, 0, 0.8F});
    spots[6]->GetNode().SetRotation(45);
    spots[40]->GetNode().SetAnchoredPosition({1000, 326});
    dial.SetFillAmount(0.6F);
    Frame();
    int64_t area = 0;
    for (const Renderer::Clip& rect : renderer_->LastFrame().damage) area += static_cast<int64_t>(rect.w) * rect.h;
    ASSERT_GE(renderer_->LastFrame().damage.size(), 2U);
    ASSERT_LT(area, 1280 * 720 / 4) << "a partial redraw";
    const auto bytes = static_cast<size_t>(surface_->pitch) * surface_->h;
    std::vector<uint8_t> partial(static_cast<const uint8_t*>(surface_->pixels),
                                 static_cast<const uint8_t*>(surface_->pixels) + bytes);

    renderer_->Invalidate();
    Frame();
    ASSERT_EQ(renderer_->LastFrame().damage.size(), 1U);
    EXPECT_EQ(std::memcmp(partial.data(), surface_->pixels, bytes), 0) << "pixel for pixel";
    // A picture that comes on the screen and one that leaves it change what is sent, not only where: what lies
    // between the first change and the last is drawn anew, and nothing else.
    Box("flying", {{200, 600}, {230, 630}}, {1, 1, 1, 1}).SetSprite(spot);
    spots[21]->GetNode().SetActive(false);
    Frame();
    area = 0;
    for (const Renderer::Clip& rect : renderer_->LastFrame().damage) area += static_cast<int64_t>(rect.w) * rect.h;
    ASSERT_LT(area, 1280 * 720 / 4) << "a partial redraw";
    std::memcpy(partial.data(), surface_->pixels, bytes);
    renderer_->Invalidate();
    Frame();
    EXPECT_EQ(std::memcmp(partial.data(), surface_->pixels, bytes), 0) << "pixel for pixel";
}

TEST_F(RenderTest, APictureDrawnAtAnotherSizeShowsTheSameWhenARectangleCutsIt) {
    // A figure drawn larger than its picture, as the battle's crowd is drawn by depth, and another mirrored; a number
    // a little smaller than its glyphs, as a hit's number shrinks after it pops; a faded one; a page's stretched
    // panel; and a plain mark moving over the edge of each. Cut at a rectangle's edge, a scaled copy would be sampled
    // afresh from the clip's corner and show a seam.
    const auto spot = MakeSprite(24, 24, {24, 24}, {}, [](int x, int y) {
        return Pixel{255, x * 10, y * 10, 40 + (x + y) * 4};
    });
    Box("backdrop", {{0, 0}, {1280, 720}}, {0.3F, 0.2F, 0.1F, 1});
    Box("panel", {{100, 100}, {1180, 620}}, {1, 1, 1, 1}).SetSprite(spot);
    Box("figure", {{300, 300}, {337, 337}}, {1, 1, 1, 1}).SetSprite(spot);
    Image& mirrored_image = Box("mirrored", {{400, 300}, {437, 341}}, {1, 1, 1, 1});
    mirrored_image.SetSprite(spot);
    Node& mirrored = mirrored_image.GetNode();
    mirrored.SetPivot({0.5F, 0.5F});
    mirrored.SetScale({-1, 1});
    Box("number", {{600.0F, 300.18F}, {622.86F, 322}}, {1, 1, 1, 1}).SetSprite(spot);
    Box("faded", {{800, 300}, {851, 351}}, {1, 0.8F, 0.6F, 0.5F}).SetSprite(spot);
    Image& growing = Box("growing", {{1000, 300}, {1030, 330}}, {1, 1, 1, 1});
    growing.SetSprite(spot);
    std::vector<Image*> marks;
    for (const float x : {330.0F, 430.0F, 618.0F, 840.0F, 1020.0F, 150.0F}) {
        marks.push_back(&Box("mark" + std::to_string(x), {{x, 318}, {x + 4, 322}}, {0, 1, 0, 1}));
    }
    Frame();
    for (const float step : {1.0F, 2.0F, 3.0F, 4.0F}) {
        for (Image* mark : marks) mark->GetNode().SetAnchoredPosition(mark->GetNode().AnchoredPosition() + Vec2{1, 0});
        // It grows for two frames, under a mark, and then stays.
        if (step <= 2) growing.GetNode().SetSize({30 + step * 3, 30 + step * 3});
        Frame();
        int64_t area = 0;
        for (const Renderer::Clip& rect : renderer_->LastFrame().damage) area += static_cast<int64_t>(rect.w) * rect.h;
        ASSERT_LT(area, 1280 * 720 / 10) << "a partial redraw";
        const std::optional<Renderer::Clip> differs = renderer_->CheckPartialFrame();
        EXPECT_FALSE(differs) << "at step " << step << " differs within " << differs->w << "×" << differs->h << " at "
                              << differs->x << ", " << differs->y;
    }
    EXPECT_GT(renderer_->SizedCopyBytes(), 1080U * 520 * 4) << "the panel is drawn from a copy at its size";
    // The check itself sees a rectangle that is drawn otherwise than the whole frame would draw it.
    marks[0]->GetNode().SetAnchoredPosition({340, 318});
    Frame();
    SDL_SetRenderDrawColor(sdl_, 255, 0, 255, 255);
    SDL_Rect stray{400, 400, 3, 5};
    SDL_RenderFillRect(sdl_, &stray);
    const std::optional<Renderer::Clip> differs = renderer_->CheckPartialFrame();
    ASSERT_TRUE(differs);
    EXPECT_EQ(*differs, (Renderer::Clip{400, 400, 3, 5}));
}

TEST_F(RenderTest, APictureThatPulsesBetweenSizesRedrawsOnlyItself) {
    // A glowing slot grows and shrinks, and each of its sizes is drawn from a copy of its own; a page's panel lies
    // between it and a counter that ticks. Only the two are drawn anew, not all that lies between them.
    const auto spot = MakeSprite(24, 24, {24, 24}, {}, [](int x, int y) {
        return Pixel{255, x * 10, y * 10, 40 + (x + y) * 4};
    });
    Image& glow = Box("glow", {{100, 100}, {130, 130}}, {1, 1, 1, 1});
    glow.SetSprite(spot);
    Box("panel", {{200, 100}, {1180, 620}}, {1, 1, 1, 1}).SetSprite(spot);
    Image& counter = Box("counter", {{1200, 600}, {1210, 610}}, {1, 1, 1, 1});
    counter.SetSprite(spot);
    for (int frame = 0; frame < 6; ++frame) {
        const float size = frame % 2 == 0 ? 30 : 33;
        glow.GetNode().SetSize({size, size});
        counter.GetNode().SetSize({10 + static_cast<float>(frame), 10});
        Frame();
    }
    int64_t area = 0;
    for (const Renderer::Clip& rect : renderer_->LastFrame().damage) area += static_cast<int64_t>(rect.w) * rect.h;
    EXPECT_LT(area, 2 * 40 * 40) << "the glow and the counter";
    const std::optional<Renderer::Clip> differs = renderer_->CheckPartialFrame();
    EXPECT_FALSE(differs);
}

TEST_F(RenderTest, PicturesAtAnotherSizeBeyondTheCopiesRoomAreDrawnInWholeFrames) {
    // Six pictures stretched over most of the screen need more room than the copies have: those left without one are
    // scaled as they stand, which a rectangle would cut, so a change redraws the whole frame.
    const auto spot = MakeSprite(24, 24, {24, 24}, {}, [](int x, int y) {
        return Pixel{255, x * 10, y * 10, 40 + (x + y) * 4};
    });
    for (int i = 0; i < 6; ++i) {
        const float inset = static_cast<float>(i);
        Box("layer" + std::to_string(i), {{inset, inset}, {1280 - inset, 720 - inset}}, {1, 1, 1, 0.2F})
            .SetSprite(spot);
    }
    Image& mark = Box("mark", {{330, 318}, {334, 322}}, {0, 1, 0, 1});
    Frame();
    EXPECT_LE(renderer_->SizedCopyBytes(), Renderer::kSizedCopyBytes);
    mark.GetNode().SetAnchoredPosition({331, 318});
    Frame();
    ASSERT_EQ(renderer_->LastFrame().damage.size(), 1U);
    EXPECT_EQ(renderer_->LastFrame().damage[0], (Renderer::Clip{0, 0, 1280, 720}));
}

TEST_F(RenderTest, WhatAnOpaquePageHidesWhollyCostsNoDrawing) {
    // A battle goes on under a page whose backdrop covers it, but for its edge.
    const auto spot = MakeSprite(24, 24, {24, 24}, {}, [](int x, int y) { return Pixel{255, x * 10, y * 10, 200}; });
    Box("scenery", {{0, 0}, {1280, 720}}, {0.2F, 0.3F, 0.2F, 1});
    Image& fighter = Box("fighter", {{400, 300}, {440, 340}}, {1, 1, 1, 1});
    fighter.SetSprite(spot);
    Image& page = Box("page", {{100, 100}, {1180, 620}}, {0.1F, 0.1F, 0.1F, 1});
    Box("slot", {{200, 200}, {260, 260}}, {0.8F, 0.6F, 0.2F, 1});
    Frame();
    EXPECT_EQ(renderer_->LastFrame().batches, 1) << "the fills alone: the fighter is not sent to be drawn";

    fighter.GetNode().SetAnchoredPosition({500, 320});
    fighter.SetColor({1, 0.5F, 0.5F, 1});
    Frame();
    EXPECT_FALSE(renderer_->LastFrame().drawn) << "what the page hides changed";

    // A pixel from the page's edge, a picture's filtering may reach beyond it; and a page one may see through hides
    // nothing.
    for (const auto& [where, alpha] :
         {std::pair{Vec2{99, 320}, 1.0F}, {Vec2{101, 320}, 1.0F}, {Vec2{500, 320}, 0.9F}}) {
        page.SetColor({0.1F, 0.1F, 0.1F, alpha});
        fighter.GetNode().SetAnchoredPosition(where);
        Frame();
        EXPECT_TRUE(renderer_->LastFrame().drawn) << where.x;
        const auto bytes = static_cast<size_t>(surface_->pitch) * surface_->h;
        const std::vector<uint8_t> partial(static_cast<const uint8_t*>(surface_->pixels),
                                           static_cast<const uint8_t*>(surface_->pixels) + bytes);
        renderer_->Invalidate();
        Frame();
        EXPECT_EQ(std::memcmp(partial.data(), surface_->pixels, bytes), 0) << "pixel for pixel";
    }
    EXPECT_FALSE(At({140, 320}).Near({51, 77, 51, 255})) << "the fighter shows through";
}

TEST_F(RenderTest, ChangesBelowANodeSwitchedOffWalkNothingUntilItIsOnAgain) {
    // The battle plays on while a page hides it, as when its tab is left for the character's.
    Node& battle = Place("battle", {{0, 0}, {1280, 720}});
    Image& fighter = Box("fighter", {{400, 300}, {440, 340}}, {1, 1, 1, 1}, &battle);
    Node& rider = Place("rider", {{0, 0}, {100, 100}}, &fighter.GetNode());
    Image& banner = Box("banner", {{0, 0}, {20, 20}}, {0, 0, 1, 1}, &rider);
    Image& counter = Box("counter", {{10, 10}, {30, 30}}, {1, 1, 1, 1});
    Frame();
    battle.SetActive(false);
    Frame();
    EXPECT_TRUE(At({430, 330}).Near(kBlack));

    fighter.GetNode().SetAnchoredPosition({600, 300});
    fighter.SetColor({1, 0, 0, 1});
    banner.SetColor({0, 1, 0, 1});
    Frame();
    EXPECT_EQ(renderer_->LastFrame().walked, 0) << "nothing shown changed";
    EXPECT_FALSE(renderer_->LastFrame().drawn);

    // A change beside them is walked alone.
    counter.SetColor({0, 0, 1, 1});
    fighter.SetColor({0, 1, 0, 1});
    Frame();
    EXPECT_TRUE(renderer_->LastFrame().drawn);
    EXPECT_LE(renderer_->LastFrame().walked, 3) << "the counter and the two nodes above it";
    EXPECT_TRUE(At({20, 20}).Near(kBlue));

    // Switched on again, all that changed below it shows, as a whole redraw would show it.
    fighter.SetColor({1, 0, 0, 1});
    battle.SetActive(true);
    Frame();
    EXPECT_TRUE(At({630, 330}).Near(kRed)) << At({630, 330});
    EXPECT_TRUE(At({430, 330}).Near(kBlack)) << "where it was while hidden";
    EXPECT_TRUE(At({610, 310}).Near(kGreen)) << "its rider's banner, changed while hidden";
    ASSERT_FALSE(renderer_->LastFrame().damage.empty());
    EXPECT_LT(renderer_->LastFrame().damage.front().w, 1280) << "drawn in parts";
    EXPECT_EQ(renderer_->CheckPartialFrame(), std::nullopt) << "pixel for pixel";

    // A node switched off and on within one frame, with a change below it between, shows that change.
    rider.SetActive(false);
    banner.SetColor({1, 1, 0, 1});
    rider.SetActive(true);
    Frame();
    EXPECT_TRUE(At({610, 310}).Near({255, 255, 0, 255})) << At({610, 310});
}

struct Sightings final : Component {
    void OnBecameVisible() override { seen.emplace_back("visible"); }
    void OnBecameInvisible() override { seen.emplace_back("invisible"); }
    std::vector<std::string> seen;
};

TEST_F(RenderTest, NodesHearWhenTheyComeOnTheScreenAndLeaveIt) {
    Image& image = Box("box", {{100, 100}, {200, 200}}, {1, 1, 1, 1});
    auto& sightings = image.GetNode().AddComponent<Sightings>();
    Frame();
    Frame();
    image.GetNode().SetAnchoredPosition({1500, 100});
    Frame();
    image.GetNode().SetAnchoredPosition({100, 100});
    Frame();
    image.GetNode().SetActive(false);
    Frame();
    EXPECT_THAT(sightings.seen, testing::ElementsAre("visible", "invisible", "visible", "invisible"));

    // One that first comes where it does not show hears so once, as below the end of a list that a mask cuts off.
    Node& list = Place("list", {{0, 0}, {300, 300}});
    list.AddComponent<RectMask>();
    Node& content = Place("content", {{0, 0}, {300, 300}}, &list);
    std::vector<Sightings*> rows;
    for (const float y : {100.0F, 400.0F, 2000.0F}) {
        rows.push_back(
            &Box("row", {{0, y}, {100, y + 50}}, {1, 1, 1, 1}, &content).GetNode().AddComponent<Sightings>());
    }
    Frame();
    Frame();
    EXPECT_THAT(rows[0]->seen, testing::ElementsAre("visible"));
    EXPECT_THAT(rows[1]->seen, testing::ElementsAre("invisible")) << "cut off by the mask";
    EXPECT_THAT(rows[2]->seen, testing::ElementsAre("invisible")) << "off the screen";
    content.SetAnchoredPosition({0, -300});
    Frame();
    EXPECT_THAT(rows[0]->seen, testing::ElementsAre("visible", "invisible"));
    EXPECT_THAT(rows[1]->seen, testing::ElementsAre("invisible", "visible"));
}

TEST_F(RenderTest, RotationAndScaleComeFromTheNode) {
    Node& bar = Box("bar", {{600, 355}, {700, 365}}, {1, 1, 1, 1}).GetNode();
    bar.SetPivot({0.5F, 0.5F});
    bar.SetAnchoredPosition({650, 360});
    bar.SetRotation(90);
    bar.SetScale({1, 2});
    Frame();
    EXPECT_TRUE(At({650, 405}).Near(kWhite)) << "turned upright";
    EXPECT_TRUE(At({690, 360}).Near(kBlack));
    EXPECT_TRUE(At({658, 360}).Near(kWhite)) << "twice as thick";
}

TEST_F(RenderTest, ABrokenPictureIsNamedAndDrawsNothing) {
    auto sprite = std::make_shared<Sprite>();
    sprite->size = {10, 10};
    sprite->picture = std::make_shared<Picture>(Picture{"etc_p/broken.png", Bytes(10, 7)});
    for (int i = 0; i < 2; ++i)
        Box("broken" + std::to_string(i), {{100, 100}, {200, 200}}, {1, 1, 1, 1}).SetSprite(sprite);
    Frame();
    Frame();
    const std::vector<std::string> problems = problems_.Take();
    ASSERT_EQ(problems.size(), 1U) << "once, however often it is shown";
    EXPECT_THAT(problems[0], HasSubstr("etc_p/broken.png"));
    EXPECT_TRUE(At({150, 150}).Near(kBlack));
}

TEST_F(RenderTest, ClearedSpritePagesFillAgainWithWhatIsShown) {
    const auto solid = [](Pixel colour) { return MakeSprite(8, 8, {8, 8}, {}, [=](int, int) { return colour; }); };
    Box("red", {{100, 100}, {200, 200}}, {1, 1, 1, 1}).SetSprite(solid(kRed));
    Image& green = Box("green", {{300, 100}, {400, 200}}, {1, 1, 1, 1});
    green.SetSprite(solid(kGreen));
    Frame();
    green.GetNode().SetActive(false);
    Frame();

    // Every page goes, also those of the quads cached for the shown image and the hidden one.
    renderer_->Sprites().Clear();
    ASSERT_EQ(renderer_->Sprites().TextureBytes(), 0U);
    Frame();
    EXPECT_TRUE(At({150, 150}).Near(kRed)) << At({150, 150});
    green.GetNode().SetActive(true);
    Frame();
    EXPECT_TRUE(At({350, 150}).Near(kGreen)) << At({350, 150});
    EXPECT_GT(renderer_->Sprites().TextureBytes(), 0U);
}

TEST_F(RenderTest, AFrameIsNotSentAgainOnceItsPagesAreCleared) {
    Box("red", {{100, 100}, {200, 200}}, {1, 1, 1, 1}).SetSprite(MakeSprite(8, 8, {8, 8}, {}, [](int, int) {
        return kRed;
    }));
    Frame();
    renderer_->Sprites().Clear();
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    renderer_->Resubmit();
    SDL_RenderPresent(sdl_);
    EXPECT_TRUE(At({150, 150}).Near(kBlack)) << At({150, 150});
    EXPECT_THAT(problems_.Take(), testing::IsEmpty());
    Frame();
    EXPECT_TRUE(At({150, 150}).Near(kRed)) << "drawn again from the new pages";
}

TEST_F(RenderTest, SpritePagesAreClearedOnceTheyHoldMoreThanTheyMayKeep) {
    // Each picture needs a page of its own; the atlas may keep one.
    constexpr int kLarge = SpriteAtlas::kPageSize - 8;
    constexpr size_t kPage = size_t{SpriteAtlas::kPageSize} * SpriteAtlas::kPageSize * 4;
    std::vector<SpritePtr> sprites;
    for (const Pixel colour : {kRed, kGreen, kBlue})
        sprites.push_back(MakeSprite(kLarge, kLarge, {kLarge, kLarge}, {}, [=](int, int) { return colour; }));
    SpriteAtlas atlas(*sdl_, kPage);

    ASSERT_TRUE(atlas.Find(sprites[0]->picture));
    EXPECT_FALSE(atlas.Crowded());
    ASSERT_TRUE(atlas.Find(sprites[1]->picture));
    EXPECT_EQ(atlas.TextureBytes(), 2 * kPage);
    EXPECT_TRUE(atlas.Crowded());

    // A screen that shows both keeps them, with a quarter of a page to spare, rather than twice what it needs.
    atlas.Clear();
    EXPECT_EQ(atlas.Generation(), 1U);
    ASSERT_TRUE(atlas.Find(sprites[0]->picture));
    ASSERT_TRUE(atlas.Find(sprites[1]->picture));
    EXPECT_FALSE(atlas.Crowded()) << "what a screen needs is learned after a clear";
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(atlas.Crowded());
    ASSERT_TRUE(atlas.Find(sprites[2]->picture));
    EXPECT_TRUE(atlas.Crowded()) << "a third page beyond the two this screen needs";

    // A screen that needs no more than they may keep is held to that.
    atlas.Clear();
    ASSERT_TRUE(atlas.Find(sprites[2]->picture));
    EXPECT_FALSE(atlas.Crowded());
    EXPECT_FALSE(atlas.Crowded());
    ASSERT_TRUE(atlas.Find(sprites[0]->picture));
    EXPECT_TRUE(atlas.Crowded()) << "a second page where one may be kept";
}

TEST_F(RenderTest, CrowdedPagesLetGoOfThoseTheScreenDoesNotDrawFrom) {
    constexpr int kLarge = SpriteAtlas::kPageSize - 8;
    constexpr size_t kPage = size_t{SpriteAtlas::kPageSize} * SpriteAtlas::kPageSize * 4;
    std::vector<SpritePtr> sprites;
    for (const Pixel colour : {kRed, kGreen})
        sprites.push_back(MakeSprite(kLarge, kLarge, {kLarge, kLarge}, {}, [=](int, int) { return colour; }));
    SpriteAtlas atlas(*sdl_, kPage);
    ASSERT_TRUE(atlas.Find(sprites[0]->picture));
    const TextureRegion* shown = atlas.Find(sprites[1]->picture);
    ASSERT_TRUE(shown);
    SDL_Texture* const shown_page = shown->texture;
    ASSERT_TRUE(atlas.Crowded());

    atlas.Shed(std::vector{shown_page});
    EXPECT_EQ(atlas.Generation(), 1U);
    EXPECT_EQ(atlas.TextureBytes(), kPage) << "the page of the picture left behind goes, the shown one stays";
    const TextureRegion* again = atlas.Find(sprites[1]->picture);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->texture, shown_page) << "the picture on show is not packed anew";
    EXPECT_EQ(atlas.TextureBytes(), kPage);
    ASSERT_TRUE(atlas.Find(sprites[0]->picture)) << "the one left behind is packed again once it is shown";
    EXPECT_EQ(atlas.TextureBytes(), 2 * kPage);

    // A screen that draws from more than the pages may keep gets them packed afresh, as few as it needs.
    std::vector<SDL_Texture*> both{atlas.Find(sprites[0]->picture)->texture, shown_page};
    atlas.Shed(both);
    EXPECT_EQ(atlas.Generation(), 2U);
    EXPECT_EQ(atlas.TextureBytes(), 0U);
}

TEST_F(RenderTest, APictureShownAtAnotherSizeKeepsItsPageWhenThoseOfScreensLeftBehindGo) {
    constexpr int kLarge = SpriteAtlas::kPageSize - 8;
    constexpr size_t kPage = size_t{SpriteAtlas::kPageSize} * SpriteAtlas::kPageSize * 4;
    Renderer renderer(*sdl_, 2 * kPage);
    const auto large = [&](const std::string& name, Pixel colour, float side) -> Node& {
        Image& image = Box(name, {{0, 0}, {side, side}}, {1, 1, 1, 1});
        image.SetSprite(MakeSprite(kLarge, kLarge, {kLarge, kLarge}, {}, [=](int, int) { return colour; }));
        return image.GetNode();
    };
    const auto frame = [&] {
        Step();
        renderer.Draw(world_.Root());
        SDL_RenderPresent(sdl_);
    };
    Node& left = large("left", kRed, kLarge);
    frame();
    left.SetActive(false);
    // Drawn at three quarters of its size: from a copy at that size, whose batch names the copy, not the page.
    large("shown", kGreen, 0.75F * kLarge);
    frame();
    ASSERT_GT(renderer.SizedCopyBytes(), 0U);
    const uint64_t packed = renderer.Sprites().Packed();
    frame();
    ASSERT_EQ(renderer.Sprites().Generation(), 1U) << "the hidden picture's page went";
    EXPECT_EQ(renderer.Sprites().Packed(), packed) << "the picture on show kept its page and was not packed anew";
    EXPECT_TRUE(At({100, 100}).Near(kGreen)) << At({100, 100});
    EXPECT_THAT(problems_.Take(), testing::IsEmpty());
}

TEST_F(RenderTest, AScreenLeftBehindIsDrawnAgainFromNewPages) {
    constexpr int kLarge = SpriteAtlas::kPageSize - 8;
    constexpr size_t kPage = size_t{SpriteAtlas::kPageSize} * SpriteAtlas::kPageSize * 4;
    // Room for one large picture beside the page that holds the white of plain colours.
    Renderer renderer(*sdl_, 2 * kPage);
    const auto large = [&](const std::string& name, Pixel colour) -> Node& {
        Image& image = Box(name, {{0, 0}, {kLarge, kLarge}}, {1, 1, 1, 1});
        image.SetSprite(MakeSprite(kLarge, kLarge, {kLarge, kLarge}, {}, [=](int, int) { return colour; }));
        return image.GetNode();
    };
    Node& left = large("left", kRed);
    const auto frame = [&] {
        Step();
        renderer.Draw(world_.Root());
        SDL_RenderPresent(sdl_);
    };
    frame();
    left.SetActive(false);
    Node& shown = large("shown", kGreen);
    frame();
    frame();
    EXPECT_EQ(renderer.Sprites().Generation(), 1U) << "three pages where two may be kept";
    EXPECT_LE(renderer.Sprites().TextureBytes(), 2 * kPage) << "the hidden picture's page went";
    EXPECT_TRUE(At({100, 100}).Near(kGreen)) << At({100, 100});

    // The hidden image's cached quads named the page that went.
    shown.SetActive(false);
    left.SetActive(true);
    frame();
    EXPECT_TRUE(At({100, 100}).Near(kRed)) << At({100, 100});
    EXPECT_THAT(problems_.Take(), testing::IsEmpty());
}

TEST_F(RenderTest, AClearBetweenFramesIsFollowedByNoSecondOne) {
    // Two pictures of a page each, on a renderer whose pages may keep one.
    constexpr int kLarge = SpriteAtlas::kPageSize - 8;
    Renderer renderer(*sdl_, size_t{SpriteAtlas::kPageSize} * SpriteAtlas::kPageSize * 4);
    for (const Pixel colour : {kRed, kGreen}) {
        Box("large", {{0, 0}, {kLarge, kLarge}}, {1, 1, 1, 1})
            .SetSprite(MakeSprite(kLarge, kLarge, {kLarge, kLarge}, {}, [=](int, int) { return colour; }));
    }
    const auto frame = [&] {
        Step();
        renderer.Draw(world_.Root());
    };
    frame();
    frame();
    frame();
    const uint64_t clears = renderer.Sprites().Generation();
    ASSERT_EQ(clears, 1U) << "the second frame finds two pages where one may be kept";

    // Made from outside, the clear must not be taken for one that follows an empty frame.
    renderer.Sprites().Clear();
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(renderer.Sprites().Generation(), clears + 1);
}

TEST_F(RenderTest, GraphicTweensFadeTintAndFill) {
    Image& image = Box("bar", {{100, 100}, {300, 200}}, {1, 1, 1, 1});
    image.SetType(Image::Type::Filled);
    tween::Fade(image, 0, 1).SetEase(Ease::Linear);
    tween::Fill(image, 0, 1).SetEase(Ease::Linear);
    Play(0.5);
    EXPECT_NEAR(image.Alpha(), 0.5F, 0.05F);
    EXPECT_NEAR(image.FillAmount(), 0.5F, 0.05F);
    tween::ColorTo(image, {1, 0, 0, 1}, 0.5F);
    Play(0.6);
    EXPECT_EQ(image.GetColor(), (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace engine
