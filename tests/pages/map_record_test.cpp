/*
 * Checks the map record rules and its page against the plan tables, so most expected numbers are
 * worked out from table data. A test puts atlas points for a stage into the role's MapRecordDic,
 * StageOf turns them into the stage as it stands, and the rank, fill and texts are read from that
 * result. The last test also opens the page, so its points must be in the role before Show.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/config/config_manager.h"
#include "core/player/attribute_extend.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/lists/infinity_scroll_view.h"
#include "pages/items/attribute_text.h"
#include "pages/map_record/map_record_rules.h"
#include "tests/pages/pages_fixture.h"

namespace {

using testing::HasSubstr;
namespace Rules = Pages::MapRecord;

const Rules::Tiers& TiersOf(int32_t stage) {
    return PlanTable::ConfigManager::mapCnfListDic.at(stage);
}
// Tiers count from 1 here while the table's vector starts at 0, so tier 10 reads element 9. Both
// lookups use at(), which throws for a stage or tier the tables lack.
int32_t Integral(int32_t stage, int tier) {
    return TiersOf(stage).at(static_cast<size_t>(tier - 1))->AtlasIntegral;
}

class MapRecord : public support::PagesTest {
protected:
    static DataBase::RoleData& Role() { return DataBase::GetRoleData(); }
};

// Reaching a threshold exactly already moves the rank on: points equal to tier 1 give rank 2. The
// fill divides all points by the goal ahead, not just those gained since the last tier. Past the
// tenth tier the rank stays 10 and the fill stops at 1.
TEST_F(MapRecord, EachStageShowsTheTierAheadAndTheWayToItFromZero) {
    struct Case {
        const char* what;
        int32_t stage, points, rank;
        float fill;
        std::string bar;
    };
    const int32_t halfway = (Integral(3, 1) + Integral(3, 2)) / 2;
    for (const Case& c : std::vector<Case>{
             {"no points", 1, 0, 1, 0, "探索度\n0.0%"},
             {"on a threshold", 2, Integral(2, 1), 2, static_cast<float>(Integral(2, 1)) / Integral(2, 2), ""},
             {"halfway to tier 2", 3, halfway, 2, static_cast<float>(halfway) / Integral(3, 2), ""},
             {"all ten tiers", 4, Integral(4, 10) + 5, 10, 1, "探索度\n100.0%"},
         }) {
        SCOPED_TRACE(c.what);
        Role().MapRecordDic[c.stage] = c.points;
        const Rules::Stage stage = Rules::StageOf(Role(), TiersOf(c.stage));
        EXPECT_EQ(stage.rank, c.rank);
        EXPECT_FLOAT_EQ(Rules::Fill(stage), c.fill);
        // An empty bar marks a case whose percentage depends on the tables, so no fixed text is
        // compared.
        if (!c.bar.empty()) {
            EXPECT_EQ(Rules::BarText(Rules::Fill(stage)), c.bar);
        }
    }
}

TEST_F(MapRecord, AFullAtlasShowsTheFirstTierAndTheSumOfAllTen) {
    Role().MapRecordDic[1] = Integral(1, 10);
    const Rules::Stage stage = Rules::StageOf(Role(), TiersOf(1));
    EXPECT_EQ(stage.thisCnf, TiersOf(1).front());
    Data::Attribute all;
    for (const auto* tier : TiersOf(1)) Extend::Add(all, &tier->RewardAttribute, 1);
    Data::Attribute first;
    Extend::Add(first, &TiersOf(1).front()->RewardAttribute, 1);
    EXPECT_EQ(Rules::DetailsText(stage), "本阶段属性：\n" + extendItemShowCell::GetAttributeText(first, "\t") +
                                             "\n探索综合属性:\n" + extendItemShowCell::GetAttributeText(all, "\t"));
    // If both texts were equal, the check above could not tell the full sum from the first tier.
    EXPECT_NE(extendItemShowCell::GetAttributeText(all), extendItemShowCell::GetAttributeText(first));
}

TEST_F(MapRecord, NamesLoseTheirBlanksAndTheListHasTwentyFullRows) {
    EXPECT_EQ(Rules::NameText(Rules::StageOf(Role(), TiersOf(7))).find("\u3000"), std::string::npos);
    EXPECT_THAT(Rules::NameText(Rules::StageOf(Role(), TiersOf(7))), testing::EndsWith(" 1"));
    EXPECT_EQ(Rules::Stages().size(), 60U);
    // Sixty stages in 20 rows make three cells a row with none left over.
    EXPECT_EQ(Rules::RowCount(60), 20);
}

TEST_F(MapRecord, ThePanelAddsUpWhatTheCellsShowAndATapShowsTheDetails) {
    Role().MapRecordDic[1] = Integral(1, 3);
    Role().MapRecordDic[5] = Integral(5, 10);
    Role().GetRoleAttribute();
    engine::Node& page = Show("shiMenPage/mapRecordPage");
    Step(2);
    Data::Attribute sum;
    // Sums over all stages, not just 1 and 5, so whatever StageOf credits to an untouched stage is
    // expected on the panel too.
    for (const auto* tiers : Rules::Stages()) {
        const Rules::Stage stage = Rules::StageOf(Role(), *tiers);
        Extend::Add(sum, &stage.totalAttribute);
    }
    std::vector<std::string> lines;
    for (const auto& row : page.At("MapAttributeInfo/AttributeNode/Attribute/Viewport/Content").Children()) {
        // Text left in a hidden row must not count.
        if (row->ActiveSelf()) lines.push_back(row->GetComponent<engine::Text>()->GetText());
    }
    std::string joined;
    for (const auto& line : lines) joined += (joined.empty() ? "" : "\n") + line;
    EXPECT_EQ(joined, extendItemShowCell::GetAttributeText(sum));

    engine::Node& first = page.Get<InfinityScrollView>("MapList").Bound().at(0)->Child(0);
    EXPECT_EQ(first.Get<engine::Text>("Name").GetText(), Rules::NameText(Rules::StageOf(Role(), TiersOf(1))));
    TapOn(first);
    const auto shown = view_.Take();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_THAT(shown[0], HasSubstr("alert 本阶段属性：\n"));
}

}  // namespace
