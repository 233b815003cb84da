#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/rows.h"
#include "net/records/activities.h"
#include "net/records/game_item.h"
#include "net/records/role_data.h"

/// A list of bag entries: what is made, dropped, granted or taken at once.
using ItemList = std::vector<std::shared_ptr<Data::GameItem>>;

/// The player store: the one live player record, its save on the device, its replacement at login and at a reset,
/// and the making, taking and checking of items. Main thread only.
class DataBase {
public:
    /// The live record: the saved one with the attribute totals per source. Defined in core/player/role_data.h.
    struct RoleData;

    static constexpr std::string_view roleDataKey = "playerGameData";
    /// Where a save that cannot be read is kept, so that nothing overwrites it before someone can look at it.
    static constexpr std::string_view damagedDataKey = "playerGameDataDamaged";
    static constexpr int32_t goldId = 3000;
    static constexpr int32_t diamondId = 3001;
    /// What a failed upload of the save says before its reason.
    static constexpr std::string_view uploadFailedText = "存档同步失败: ";

    /// The alert of a failed upload: that it failed, why, and not to play the account on another device meanwhile.
    static std::string UploadFailedAlert(std::string_view reason);

    /// The first call restores the save, building the tables before it reads one, or makes a fresh record. A save
    /// that cannot be read is kept under damagedDataKey. A save lost, damaged or older than the one of the store's
    /// second place, which each save also writes, is restored from there, and the player is told, as when the store
    /// was kept aside; without one the player is told, and a fresh record takes its place: having no name, it opens
    /// the login, which brings back the service's copy. Throws, making no store, when the tables cannot be built: a
    /// fault of the program, which leaves the save as it is.
    static DataBase& GetInstance();
    static RoleData& GetRoleData();
    /// The same record, for whoever must keep it alive across a login or a reset, which replace it.
    static std::shared_ptr<RoleData> GetRoleDataShared();
    static int64_t GetRoleUID();

    /// Whether `later` is a later save of the character of `than`. Saves of another character, after a reset or a
    /// login, are neither later nor earlier: the store's stands.
    static bool IsLaterSave(const Data::RoleData& later, const Data::RoleData& than);

    /// Null for an empty text. Throws for a text that is not Base64 of a GZip of a player record.
    static std::shared_ptr<RoleData> StringToRoleData(std::string_view text);
    static std::string RoleDataToString(const Data::RoleData& role);

    /// Writes the record to the device, and hands it to the store's second place; tells the player once when either
    /// cannot be written, until both can again. Does nothing before the first use. False when the store could not be
    /// written.
    static bool Save();

    /// Replaces the record with a copy of the character of a login reply, or a fresh record when it has no name.
    /// Then verifies and saves it.
    static void SetRoleData(const Data::RoleData& role);

    /// Repairs a record after it was read: drops null entries, files every bag entry under its own Uid, removes
    /// storage-box rows that the tables lack, and brings the level, the stage and a named character's sect into their
    /// tables.
    static void DataVerify(RoleData& role);

    /// Replaces the character with a new one of the sect and name, uploads and saves it. The account stays the old
    /// record's while the service has none. `uploaded` runs once the upload has ended or failed, or, without a login,
    /// once the save is written: the caller quits in it, so that the quit does not cut the upload short.
    static void ClearData(const PlanTable::MenPai& cnfThis, std::string_view newName,
                          std::function<void()> uploaded = nullptr);

    /// Gives `f` the daily advert counters, reset first when a new day has begun on the service's calendar.
    static void GetAdTimeData(std::function<void(Data::AdFlashTimeData&)> f);

    // Items.

    /// The entries that `count` of item `id` make: one stack, or one piece per count with its own stars and extra
    /// entries. Empty when the catalogue has no such row or the count is below 1.
    static ItemList NewGameItem(int32_t id, int64_t count);
    /// Null when the bag has no entry under `uid`.
    static std::shared_ptr<Data::GameItem> GetItemByUID(int64_t uid);

    /// Takes `cnt` of a currency, or from the bag entry under `id` (a stack's item id or a piece's Uid). The entry goes
    /// at a count of 0 or less. Nothing checks that enough is held, so a currency can go below 0.
    static void TakeItemFromPackage(int64_t id, int64_t cnt);
    /// Each cell "item id#count"; cells of fewer parts are skipped.
    static void TakeItemFromPackage(const std::vector<std::string>& takeBean);
    /// Pieces of equipment by Uid, whatever their count; currencies and stacks by item id.
    static void TakeItemFromPackage(const ItemList& takeBean);

    /// Whether the cells "item id#count" are held, counted per item id. Only stacks and currencies can pass.
    static bool CheckItemEnough(const std::vector<std::string>& needString);
    /// The same with every count multiplied by `rateCnt`.
    static bool CheckItemEnough(int64_t rateCnt, std::span<const std::string> needString);
    static bool CheckItemEnough(int32_t id, int64_t count);
    /// Each record on its own, not summed.
    static bool CheckItemEnough(const ItemList& need);

private:
    DataBase() = default;

    /// A record of no character, on the current account.
    static std::shared_ptr<RoleData> FreshRecord();

    std::shared_ptr<RoleData> roleData;
};

namespace Extend {

/// The entries of the cells "item id#count"; cells of another shape and unknown ids add nothing.
ItemList GetItemList(const std::vector<std::string>& itemStrings);
/// The entries of one cell; empty when it is not "item id#count" of a known item.
ItemList GetItemBean(std::string_view itemString);
/// Copies of the records, skipping empty ones. What a gain shows stays apart from what it puts into the bag: the bag
/// keeps the first record of an item as its stack and adds any later one into it, and later gains and spending change
/// that stack while a window still shows it. So a gain hands the bag the copies and shows its own records.
ItemList Copies(const ItemList& items);

}  // namespace Extend
