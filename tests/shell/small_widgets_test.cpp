#include <gmock/gmock.h>

#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "shell/ui/small_widgets.h"
#include "tests/shell/game_screen_fixture.h"

namespace {

class Widgets : public support::GameScreen {
protected:
    Widgets() {
        Make(false);
        engine::Node& node = world_.Root().AddChild("bar");
        node.AddComponent<engine::Scrollbar>();
        node.AddChild("value").AddComponent<engine::Text>();
        bar_ = &node.AddComponent<ProgressBarInvoker>();
    }
    ProgressBarInvoker* bar_ = nullptr;
};

TEST_F(Widgets, AProgressBarEndsOnWholeSecondsOfItsMove) {
    int ends = 0;
    EXPECT_FALSE(bar_->Show("复活中...", 0.3F, 0, [&] { ++ends; }).Active());
    EXPECT_EQ(ends, 1) << "without a move the end runs at once";
    EXPECT_FLOAT_EQ(bar_->GetNode().GetComponent<engine::Scrollbar>()->Size(), 0.3F);
    EXPECT_EQ(TextAt(bar_->GetNode(), "value"), "复活中...");

    bar_->SetSize(1);
    bar_->Show("甲", 0, 0.5F, [&] { ++ends; });
    Step();
    EXPECT_EQ(ends, 2) << "half a second counts as none";

    bar_->Show("乙", 1, 2.7F, [&] { ++ends; });
    Play(0.1);
    const engine::Tween second = bar_->Show("丙", 0, 2.7F, [&] { ++ends; });
    Play(1.85);
    EXPECT_EQ(ends, 2);
    Play(0.1);
    EXPECT_EQ(ends, 3) << "the replaced move's end still runs after 2000 ms";
    Play(0.1);
    EXPECT_EQ(ends, 4);
    EXPECT_TRUE(second.Active()) << "the move itself takes the full 2.7 s";
}

}  // namespace
