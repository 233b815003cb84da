/*
 * Shows how far the atlas of each stage has come, as a grid of cards beside a panel of the
 * attributes gained. Each time the page is enabled it fetches the tier lists, lays out the rows
 * and fills the panel from the role's stored total. The grid asks for a row, the row is split into
 * cells, and a cell turns its index into a tier list whose standing the record rules work out.
 * Cells read the stage pointers kept by the page, so these have to be fetched before the grid is
 * loaded.
 */
#include "pages/map_record/map_record_page.h"

#include <string>

#include "engine/assets/sprite.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/lists/infinity_scroll_view.h"
#include "foundation/screen/child_lists.h"
#include "pages/grid_rows.h"
#include "pages/items/attribute_text.h"
#include "pages/tips.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/screen_helpers.h"

namespace {

const engine::ComponentType<MapRecordPage> kType("MapRecordPage");

namespace Rules = Pages::MapRecord;

constexpr const char* kStageArt = "scene_p/stage/";

}  // namespace

void MapRecordPage::Awake() {
    engine::Node& page = GetNode();
    attributeTotalContent = page.At("MapAttributeInfo/AttributeNode/Attribute/Viewport/Content");
    noAttribute = page.At("MapAttributeInfo/AttributeNode/Empty");
    scroll = page.Get<InfinityScrollView>("MapList");
}

void MapRecordPage::OnEnable() {
    Refill();
}

void MapRecordPage::Refill() {
    stages_ = Rules::Stages();
    Pages::LoadGrid(*scroll, scroll->GetNode().At("view/content"), stages_.size(), Rules::kCellsPerRow, Rules::kRowGap,
                    [this](engine::Node& row, int index) { FillRow(row, index); });

    DataBase::RoleData& role = DataBase::GetRoleData();
    // The total is computed on demand when the record holds none yet; should it still be missing,
    // an empty attribute stands in and the panel shows its empty note.
    if (!role.OldMapAttribute) role.GetRoleAttribute();
    const Data::Attribute total = role.OldMapAttribute ? *role.OldMapAttribute : Data::Attribute{};
    extendItemShowCell::PutAttributeInContentView(total, *attributeTotalContent);
    // The note follows the text and not the record: a total that yields no line of text counts as
    // empty.
    noAttribute->SetActive(extendItemShowCell::GetAttributeText(total).empty());
}

void MapRecordPage::FillRow(engine::Node& row, int index) {
    // The helper passes the index of the stage in the whole list, not in the row. With three cells
    // to a row, index 7 is the cell named "cell1".
    Pages::FillGridRow(row, index, stages_.size(), Rules::kCellsPerRow, nullptr, [this](engine::Node& cell, size_t at) {
        cell.SetName("cell" + std::to_string(at % Rules::kCellsPerRow));
        return FillCell(cell, *stages_[at]);
    });
}

bool MapRecordPage::FillCell(engine::Node& cell, const Rules::Tiers& tiers) {
    const Rules::Stage stage = Rules::StageOf(DataBase::GetRoleData(), tiers);
    // Tested before anything is written, since the rest of the cell reads the tier.
    if (!stage.thisCnf) return false;
    cell.Get<engine::Text>("Name").SetText(Rules::NameText(stage));
    const float fill = Rules::Fill(stage);
    // Bar and label take the same share, so that the two cannot disagree.
    cell.Get<engine::Image>("bar/val").SetFillAmount(fill);
    cell.Get<engine::Text>("bar/Text").SetText(Rules::BarText(fill));
    auto& picture = cell.Get<engine::Image>("picture");
    if (auto sprite = ResourcesLoader::Load<engine::Sprite>(kStageArt + std::to_string(stage.thisCnf->Sign))) {
        picture.SetSprite(sprite);
        picture.SetColor({1, 1, 1, 1});
    }
    // The details are those of this showing; the next showing reads the points afresh.
    Extend::Btn(cell, [details = Rules::DetailsText(stage)] { Pages::Tips::Alert(details); });
    return true;
}
