#include <algorithm>

#include "core/config/cell.h"
#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "foundation/bytes/encoding.h"

namespace {

using PlanTable::ConfigManager;

/// A piece of equipment: one entry, with its own stars and an extra entry drawn for each.
std::shared_ptr<Data::GameItem> NewPiece(const PlanTable::Item& row) {
    auto piece = std::make_shared<Data::GameItem>();
    piece->ItemId = row.Id;
    piece->Count = 1;
    // The entropy of the system, not the game's generator: a seeded run must not make two pieces of one id.
    piece->Uid = UtilsExtend::UUID();
    piece->ItemType = static_cast<Data::ItemType>(row.ItemType);
    piece->Star = ConfigManager::starRate.GetOne();
    for (int32_t star = 0; star < piece->Star; ++star) {
        if (const PlanTable::EquipSuper* entry = ConfigManager::equipSuperRate.GetOne()) {
            piece->AttributeId.push_back(entry->Id);
        }
    }
    return piece;
}

}  // namespace

ItemList DataBase::NewGameItem(int32_t id, int64_t count) {
    const auto* row = ConfigManager::GetConfigById<PlanTable::Item>(id);
    if (!row) return {};
    ItemList items;
    // Compared without sign, so that a kind out of range stacks rather than making pieces.
    if (static_cast<uint32_t>(row->ItemType) > static_cast<uint32_t>(Data::ItemType::Jewel)) {
        auto stack = std::make_shared<Data::GameItem>();
        stack->ItemId = id;
        stack->Count = count;
        stack->Uid = id;
        stack->Star = row->Stars;
        stack->ItemType = static_cast<Data::ItemType>(row->ItemType);
        items.push_back(std::move(stack));
        return items;
    }
    // A count below 1 makes no piece.
    items.reserve(static_cast<size_t>(std::clamp<int64_t>(count, 0, 1024)));
    for (int64_t piece = 0; piece < count; ++piece) items.push_back(NewPiece(*row));
    return items;
}

namespace Extend {

ItemList GetItemList(const std::vector<std::string>& itemStrings) {
    ItemList items;
    for (const std::string& text : itemStrings) {
        ItemList made = GetItemBean(text);
        items.insert(items.end(), made.begin(), made.end());
    }
    return items;
}

ItemList GetItemBean(std::string_view itemString) {
    const PlanTable::Cell cell(itemString);
    if (cell.size() != 2) return {};
    return DataBase::NewGameItem(cell.Int(0), cell.Long(1));
}

ItemList Copies(const ItemList& items) {
    ItemList copies;
    copies.reserve(items.size());
    for (const auto& item : items) {
        if (item) copies.push_back(std::make_shared<Data::GameItem>(*item));
    }
    return copies;
}

}  // namespace Extend
