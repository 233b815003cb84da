/*
 * Renders the login, creation, item, bag, equipment and attribute pages and checks them through
 * texts, single pixels, bounds and whether a tap can reach a node. Each test prepares the data,
 * shows a page, walks through it with Tap and calls Shot at each stage. Shot is the check they all
 * share: it draws the page and fails if any problem was noted since the one before. The bag and
 * equipment tests work on the role that DataBase hands out and change its records directly, so
 * they empty its bag first and hide and show the page after changes.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/assets/prefab.h"
#include "engine/input/raycast.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "pages/equipment/equipment_page.h"
#include "pages/items/attribute_text.h"
#include "pages/items/item_show.h"
#include "pages/items/item_slot.h"
#include "shell/update/hu_resources.h"
#include "tests/support/render_test.h"

namespace {

/// Draws the first screens as the player sees them. With SORVANE_SHOTS set to a folder, each is kept there as a PNG.
class Screens : public support::RenderTest {
protected:
    Screens() {
        for (const auto& bundle : OpenBundles()) ScriptAdapter::HUResources::AddAssetBundle(bundle);
        PlanTable::ConfigManager::GetInstance();
        // Building the tables logs its time as an error. Without this the first Shot of each test
        // would fail on it.
        problems_.Take();
    }
    ~Screens() override { ScriptAdapter::HUResources::RemoveAllAssetBundle(true); }

    void Shot(const std::string& name) {
        Frame();
        Frame();
        // Without the variable getenv gives null and nothing is saved, but the check below still
        // runs.
        if (const char* folder = std::getenv("SORVANE_SHOTS")) Save(std::filesystem::path(folder) / (name + ".png"));
        // Take also empties the list, so each shot answers only for the problems since the one
        // before it.
        EXPECT_TRUE(problems_.Take().empty()) << name;
    }
    void Tap(const engine::Node& node) {
        // A failed ASSERT leaves only this helper. The test itself goes on without the tap, so
        // later failures may stem from this one.
        ASSERT_EQ(engine::input::CheckReach(node), engine::input::Reach::Reachable) << node.Path();
        engine::input::Tap(node);
        // A tapped button punches for a moment before it acts.
        Step(6);
    }
};

TEST_F(Screens, TheLoginPagesAreDrawnWithTheirWords) {
    engine::Node& page = Show("LoginPage/LoginPage");
    Step();
    page.Get<engine::InputField>("EnterPage/account").SetText("wanderer");
    page.Get<engine::InputField>("EnterPage/passwd").SetText("plum-blossom");
    Shot("login");
    // The password shows as dots, never as typed.
    EXPECT_NE(page.Get<engine::Text>("EnterPage/passwd/Area/Text").GetText(), "plum-blossom");
    // The lacquer panel lies over the picture.
    EXPECT_TRUE(At({640, 400}).Near({0x22, 0x1c, 0x17, 255}, 40)) << At({640, 400});

    Tap(page.At("EnterPage/RegisterBtn"));
    Shot("register");
    page.Get<engine::Text>("NoticePage/page/Content/Viewport/Content/Text")
        .SetText("各位少侠：\n新区开放，登录即送新手礼包。\n祝诸位江湖路远，一路顺风。");
    // The notice is filled in and switched on by hand, so no reply from a service is needed.
    page.At("NoticePage").SetActive(true);
    Shot("notice");
    // The notice takes the taps meant for the pages behind it.
    EXPECT_EQ(engine::input::CheckReach(page.At("RegisterPage/ConfirmBtn")), engine::input::Reach::Covered);
}

TEST_F(Screens, TheCreationWalksFromTheCourtyardToTheName) {
    engine::Node& page = Show("createRole/createRole");
    Step(2);
    Shot("create_1_courtyard");
    // Each tap leads to the next page of the creation. As Tap insists on a reachable node, a page
    // that did not open fails at the next tap.
    Tap(page.At("pageOne"));
    Shot("create_2_master");
    Tap(page.At("pageTwo/headImg/book"));
    // Child counts from 0, so this is the eighth book. Choosing it switches on the shaolin entry
    // checked below.
    Tap(page.At("pageThree/listOfBook").Child(7));
    Shot("create_3_books");
    EXPECT_TRUE(page.At("pageThree/bookSelect/shaolin").ActiveInHierarchy());
    Tap(page.At("pageThree/yes"));
    page.Get<engine::InputField>("namePage/page/Name").SetText("李逍遥");
    Shot("create_4_name");
}

TEST_F(Screens, ItemSlotsShowStarsCountsAndMarks) {
    engine::Node& shelf = Place("shelf", {{0, 0}, {1280, 720}});
    shelf.AddComponent<engine::Image>().SetColor({0.13F, 0.11F, 0.09F, 1});
    const auto prefab = engine::FindAsset<engine::Prefab>("prefab_p/item/itemSlot");
    // The prefab is dereferenced in the loop, so the test has to stop here if the bundles do not
    // hold it.
    ASSERT_TRUE(prefab);
    const struct {
        int32_t id;
        int64_t count;
        int32_t star, level;
        bool worn, check;
    } items[] = {{798, 1, 0, 0, false, false},      {799, 1, 1, 3, true, false},  {800, 1, 2, 12, false, true},
                 {801, 1, 3, 0, false, false},      {802, 1, 4, 99, true, false}, {3009, 3, 0, 0, false, false},
                 {1401, 12345, 0, 0, false, false}, {1200, 2, 0, 0, false, false}};
    int index = 0;
    for (const auto& entry : items) {
        engine::Node& node = engine::Instantiate(*prefab->root, shelf);
        // The positions run from -480 to -480 + 7 * 136 = 472, which spreads the eight slots over
        // the shelf.
        node.SetAnchoredPosition({-480.0F + 136.0F * static_cast<float>(index++), 0});
        auto item = std::make_shared<Data::GameItem>();
        // The item id serves as Uid as well, which works because no id occurs twice in the list.
        item->Uid = entry.id;
        item->ItemId = entry.id;
        item->Count = entry.count;
        // These records are made by hand, so the type has to be copied from the table. The lookup
        // is dereferenced unchecked: an id added to the list must exist there.
        item->ItemType =
            static_cast<Data::ItemType>(PlanTable::ConfigManager::GetConfigById<PlanTable::Item>(entry.id)->ItemType);
        item->Star = entry.star;
        item->StrengthLevel = entry.level;
        node.GetComponent<ItemSlot>()->Show(item).SetEquipMark(entry.worn).SetCheck(entry.check);
    }
    // No pixel is compared here. The test fails only on noted problems, and the look itself is
    // judged from the saved picture.
    Shot("item_slots");
}

TEST_F(Screens, TheItemDetailsShowCardsWithAttributesAndButtons) {
    // The page is shown and stepped before ItemShow::GetInstance() is used below, whose result is
    // not checked for null.
    Show("item/itemShow");
    Step();
    std::vector<std::shared_ptr<Data::GameItem>> items;
    for (const int32_t id : {808, 901, 1001}) {
        auto item = std::make_shared<Data::GameItem>();
        item->Uid = id;
        item->ItemId = id;
        item->Count = 1;
        item->Star = id == 808 ? 4 : 1;
        item->ItemType =
            static_cast<Data::ItemType>(PlanTable::ConfigManager::GetConfigById<PlanTable::Item>(id)->ItemType);
        items.push_back(item);
    }
    // All three records go in, but one card comes back, and the buttons and attributes below are
    // added to that one.
    ItemShowCell* card = ItemShow::GetInstance()->OpenDailog(items);
    ASSERT_TRUE(card);
    Step();
    // The actions are empty because the buttons are only drawn here and never tapped.
    card->AddBtnEvent([] {}, "卸下");
    card->AddBtnEvent([] {}, "强化");
    extendItemShowCell::PutAttributeInContentView({.Hp = 1200, .Atk = 85, .CriticalRate = 5},
                                                  card->GetNode().At("AName/attribute"));
    extendItemShowCell::PutAttributeInContentView({.DmgTotalUp = 3}, card->GetNode().At("AName1/attribute"));
    Shot("item_details");
}

TEST_F(Screens, TheBagEmptyAndFullWithDetails) {
    DataBase::RoleData& role = DataBase::GetRoleData();
    role.Package.clear();
    engine::Node& hub = Show("rolePage/rolePage");
    Step(2);
    Shot("bag_empty");
    EXPECT_TRUE(hub.At("packageList/bagList/Empty").ActiveInHierarchy());

    // Every kind of entry, equipment of all stars, stacks large and small: more rows than the screen holds.
    hub.SetActive(false);
    for (const int32_t id : {796, 801, 808, 901, 905, 1001, 1004, 3018}) {
        for (int32_t star = 0; star <= ItemSlot::kTopStar; ++star) {
            for (const auto& piece : DataBase::NewGameItem(id, 1)) {
                piece->Star = star;
                // Level and lock follow from the star, so the picture shows them mixed: star 2
                // gives level 14, and only the pieces with three stars are locked.
                piece->StrengthLevel = star * 7;
                piece->Locked = star == 3;
                // The bag is keyed by Uid, and try_emplace keeps an entry that is already there,
                // so each piece needs a Uid of its own to appear.
                role.Package.try_emplace(piece->Uid, piece);
            }
        }
    }
    for (const int32_t id : {5, 220, 1200, 1204, 1331, 1339, 1401, 1402, 3006, 3009}) {
        // One stack gets 123456 and the others 3, so that long and short counts are both drawn.
        role.AddItemToPackage(id, id == 1331 ? 123456 : 3, false);
    }
    // The position holds the Uid of a piece and not its item id. Calling front() relies on 808
    // being among the ids added above.
    role.OnPosWeapon[1] = role.GetItemByItemId(808).front()->Uid;
    // The bag was filled while the hub was hidden, so showing it again lets the list come up with
    // the new content.
    hub.SetActive(true);
    Step(2);
    Tap(hub.At("packageList/bagList/view/content/item_0/slot0"));
    Shot("bag_full");
    // Above the list's scrollbar lies only the page: its handle is drawn where it is, at its size.
    EXPECT_TRUE(At({922, 650}).Near({0x1d, 0x18, 0x14, 255}, 8)) << At({922, 650});
    // The details' two buttons lie side by side, both on the page.
    const engine::Rect lock = hub.At("packageList/itemInfo/ItemAttribute/CommonAttribute/btn").WorldBounds();
    const engine::Rect action = hub.At("packageList/itemInfo/ItemInfo/btn").WorldBounds();
    // The right edge of the one may touch but not cross the left edge of the other, and their
    // lower edges may differ by 1 at most.
    EXPECT_LE(lock.max.x, action.min.x);
    EXPECT_NEAR(lock.min.y, action.min.y, 1);
    EXPECT_EQ(engine::input::CheckReach(hub.At("packageList/itemInfo/ItemAttribute/CommonAttribute/btn")),
              engine::input::Reach::Reachable);
}

TEST_F(Screens, TheEquipmentEmptyFullWithDetailsAndStrengthened) {
    DataBase::RoleData& role = DataBase::GetRoleData();
    role.Package.clear();
    role.OnPosWeapon.clear();
    role.MenPaiId = 5;
    engine::Node& hub = Show("rolePage/rolePage");
    Step(2);
    // The role page opens on the bag, and this tab brings up the equipment list.
    Tap(hub.At("btnGroup/btn2"));
    Shot("equip_empty");
    EXPECT_TRUE(hub.At("equipList/bagList/Empty").ActiveInHierarchy());

    // Pieces of every kind and star, some strengthened, more rows than the screen holds; five of them worn.
    hub.SetActive(false);
    for (const int32_t id : {796, 801, 806, 808, 812, 901, 905, 910, 1001, 1005, 1012, 3018, 3026}) {
        // Stars 0, 2 and 4 for 13 ids make 39 combinations, with levels 0, 8 and 16 and experience
        // 0, 6 and 12.
        for (int32_t star = 0; star <= 4; star += 2) {
            for (const auto& piece : DataBase::NewGameItem(id, 1)) {
                piece->Star = star;
                piece->StrengthLevel = star * 4;
                piece->CurExp = star * 3;
                role.Package.try_emplace(piece->Uid, piece);
            }
        }
    }
    role.AddItemToPackage(1333, 9, false);
    role.AddItemToPackage(1339, 40, false);
    // Gives the Uid of the last matching record, the same end of the list from which piece is
    // taken below. The 808 that is changed later is therefore the worn one.
    const auto first = [&](int32_t id) { return role.GetItemByItemId(id).back()->Uid; };
    role.OnPosWeapon[1] = first(808);
    role.OnPosWeapon[2] = first(905);
    role.OnPosWeapon[4] = first(1012);
    role.OnPosWeapon[5] = first(3026);
    hub.SetActive(true);
    Step(2);
    Shot("equip_full");

    // A worn, strengthened piece with extra entries and a skill of its own.
    auto& piece = *role.GetItemByItemId(808).back();
    // The reference stays valid after the temporary list is gone, because the bag still holds the
    // record.
    piece.AttributeId = {6, 22, 33};
    // Looked up anew at each call, since the page is hidden and shown between the two taps and a
    // slot kept from before might be stale.
    const auto slot = [&]() -> engine::Node& {
        return hub.At("equipList").Get<EquipPage>().Slots().at(piece.Uid)->GetNode();
    };
    Tap(slot());
    Shot("equip_details");
    EXPECT_EQ(hub.Get<engine::Text>("equipList/itemInfo/ItemInfo/Name").GetText(), "倚天剑");

    // Strengthened half way to its next level.
    piece.StrengthLevel = 37;
    // The bar text below puts the need at level 37 at 475538, so 240000 is about half.
    piece.CurExp = 240000;
    // The record was changed directly, without telling the page, so the page is hidden and shown
    // again before it is read.
    hub.SetActive(false);
    hub.SetActive(true);
    Step(2);
    Tap(slot());
    Shot("equip_strengthened");
    EXPECT_EQ(hub.Get<engine::Text>("equipList/itemInfo/ItemAttribute/CommonAttribute/bar/Text").GetText(),
              "240000/475538");
}

TEST_F(Screens, TheAttributesCoverTheScreenBehindThem) {
    engine::Node& behind = Show("rolePage/rolePage");
    // Shown second, so it lies over the role page, whose buttons must no longer take taps.
    engine::Node& page = Show("secondPage/attribute/roleAttributePage");
    Step(2);
    Shot("attributes");
    EXPECT_EQ(engine::input::CheckReach(behind.At("btnGroup/btn2")), engine::input::Reach::Covered);
    EXPECT_EQ(engine::input::CheckReach(page.At("close")), engine::input::Reach::Reachable);
}

}  // namespace
