/*
 * Checks the sect hub's tabs: their labels, the page each tap brings up, and that the chosen tab
 * survives hiding and showing the hub.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "pages/sect_hub_page.h"
#include "tests/pages/pages_fixture.h"

namespace {

class SectHub : public support::PagesTest {};

TEST_F(SectHub, TheTabsSwitchTheirOwnPagesAndKeepTheirStateWhileHidden) {
    engine::Node& hub = Show("shiMenPage/shiMenPage");
    Step();
    engine::Node& content = hub.At(ShiMenPage::kTabContainer);
    int shown = 0;
    for (int i = 0; i < content.ChildCount(); ++i) shown += content.Child(i).ActiveSelf() ? 1 : 0;
    // Only active children are counted; the container may hold more than the six tabs shown.
    ASSERT_EQ(shown, 6);
    // Child i is compared with kTabs[i], so both must keep the same order.
    for (int i = 0; i < static_cast<int>(ShiMenPage::kTabs.size()); ++i) {
        EXPECT_EQ(content.Child(i).Get<engine::Text>("Text").GetText(),
                  ShiMenPage::kTabs[static_cast<size_t>(i)].label);
    }
    // The template starts on the first tab with only the alchemy page shown.
    EXPECT_TRUE(hub.At("drugPage").ActiveSelf());
    EXPECT_FALSE(hub.At("YaBiaoPage").ActiveSelf());

    // Counted from 0, this is the third tab, which must also hide the page shown before.
    TapOn(content.Child(2));
    EXPECT_TRUE(hub.At("YaBiaoPage").ActiveSelf());
    EXPECT_FALSE(hub.At("drugPage").ActiveSelf());
    EXPECT_FALSE(hub.At("LotteryPage").ActiveSelf());

    hub.SetActive(false);
    Step();
    hub.SetActive(true);
    Step();
    EXPECT_TRUE(content.Child(2).Get<engine::Toggle>().IsOn());
    EXPECT_TRUE(hub.At("YaBiaoPage").ActiveSelf());
}

}  // namespace
