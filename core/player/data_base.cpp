#include "core/player/data_base.h"

#include <exception>

#include "core/config/cell.h"
#include "core/config/config_manager.h"
#include "core/player/player_links.h"
#include "core/player/role_data.h"
#include "foundation/bytes/compress.h"
#include "foundation/bytes/encoding.h"
#include "foundation/error_log.h"
#include "foundation/time/calendar.h"
#include "net/serializer/proto.h"

using PlanTable::ConfigManager;
using Player::PlayerLinks;

namespace {

constexpr int32_t kFirstLevel = 1;
constexpr int32_t kFirstStage = 1;
/// The sect of a character whose own sect the tables no longer have.
constexpr int32_t kFallbackSect = 1;

constexpr std::string_view kDamagedText = "本地存档已损坏，已另行保存。请重新登录，以恢复服务器上的存档";
constexpr std::string_view kRestoredDamagedText = "本地存档已损坏，已另行保存，并恢复了最近一次保存的存档";
constexpr std::string_view kRestoredLostText = "本地存档已丢失，已恢复最近一次保存的存档";
constexpr std::string_view kUnsavedText = "存档写入失败，请检查设备的存储空间和存档文件夹的权限";
constexpr std::string_view kCreatedText = "创角成功";
constexpr std::string_view kUploadFailedAdvice = "请不要更换新设备登陆该账号，否则将导致回档或数据异常";

DataBase* instance = nullptr;
/// Whether the last save failed, in the store or its copy, so that a failing disk tells the player once and not every
/// minute.
bool lastSaveFailed = false;

int64_t AccountId() {
    return PlayerLinks::service ? PlayerLinks::service->AccountId() : 0;
}

/// Without a screen to show it, `closed` runs at once.
void Alert(std::string_view text, std::function<void()> closed = {}) {
    if (PlayerLinks::view) return PlayerLinks::view->Alert(text, std::move(closed));
    if (closed) closed();
}

/// The record of a save's text, unverified; null for an empty text. Throws for a text that is not Base64 of a GZip of a
/// player record.
std::shared_ptr<DataBase::RoleData> Decoded(std::string_view text) {
    if (text.empty()) return nullptr;
    const engine::Bytes bytes = Compress::Decompress(UtilsExtend::Base64ToBytes(text));
    return Serializer::Proto::Unmarshal<DataBase::RoleData>(bytes);
}

/// Keeps the text of a save that cannot be read, without overwriting one kept before.
void KeepDamaged(std::string_view text) {
    Player::Storage* storage = PlayerLinks::storage;
    std::string key(DataBase::damagedDataKey);
    if (storage->Get(key)) key += fmt::format("-{}", UtilsExtend::CurTimeOfSeconds());
    if (!storage->Set(key, text)) Log::Error("the damaged save could not be kept");
}

/// The record of a save's text, or none, with `what` logged, when the text is not a save. Only the reading is caught: a
/// fault of what repairs the record afterwards is the program's, and passes.
std::shared_ptr<DataBase::RoleData> Readable(std::string_view text, std::string_view what) {
    std::shared_ptr<DataBase::RoleData> role;
    try {
        role = Decoded(text);
    } catch (const std::exception& error) {
        Log::Error(fmt::format("{}: {}", what, error.what()));
        return nullptr;
    }
    if (role) DataBase::DataVerify(*role);
    return role;
}

/// The save of the second place, when it holds a character: a nameless record is none to restore.
std::shared_ptr<DataBase::RoleData> FromCopy(const std::optional<std::string>& text) {
    if (!text || text->empty()) return nullptr;
    auto role = Readable(*text, "the copy of the save cannot be read");
    return role && !std::string_view(role->RoleName).empty() ? role : nullptr;
}

template <typename Map>
void DropNullValues(Map& map) {
    map.EraseIf([](const auto&, const auto& value) { return !value; });
}

/// The id of the table's row nearest to `id` from below, or its first row.
template <typename Row>
int32_t IntoTable(int32_t id, int32_t fallback) {
    if (ConfigManager::GetConfigById<Row>(id)) return id;
    const auto rows = ConfigManager::GetConfigList<Row>();
    if (rows.empty()) return id;
    int32_t best = fallback;
    bool found = false;
    for (const Row* row : rows) {
        if (row->Id <= id && (!found || row->Id > best)) {
            best = row->Id;
            found = true;
        }
    }
    if (found) return best;
    return ConfigManager::GetConfigById<Row>(fallback) ? fallback : rows.front()->Id;
}

}  // namespace

DataBase& DataBase::GetInstance() {
    if (instance) return *instance;
    const Player::Storage* storage = PlayerLinks::storage;
    const std::optional<std::string> text = storage ? storage->Get(roleDataKey) : std::nullopt;
    const std::optional<std::string> copyText = storage ? storage->Copy() : std::nullopt;
    const bool found = text && !text->empty();
    // The tables before a save is read, and apart from it: restoring looks rows up, and what stops their build is a
    // fault of the program, which says nothing against the save. It passes before the store exists, so nothing can
    // save over the save. A first start builds them later, at the login.
    if (found || copyText) ConfigManager::GetInstance();
    instance = new DataBase();
    std::shared_ptr<RoleData> saved;
    if (found) {
        saved = Readable(*text, "the save cannot be read");
        if (!saved) KeepDamaged(*text);
    }
    // The save went aside, or the whole store, unreadable or unwritable, which the engine keeps beside it.
    const bool damaged = (found && !saved) || (storage && storage->FoundDamaged());
    // The second place has the last save written, which is newer than the store's when the store lost it or could
    // not take it.
    const std::shared_ptr<RoleData> copy = FromCopy(copyText);
    const bool restored = copy && (!saved || IsLaterSave(*copy, *saved));
    instance->roleData = restored ? copy : saved;
    if (restored) {
        Log::Error("the save was restored from its copy");
        Save();
    }
    if (instance->roleData && (restored || damaged)) {
        Alert(damaged ? kRestoredDamagedText : kRestoredLostText);
    } else if (damaged) {
        Alert(kDamagedText);
    }
    if (!instance->roleData) instance->roleData = FreshRecord();
    return *instance;
}

bool DataBase::IsLaterSave(const Data::RoleData& later, const Data::RoleData& than) {
    // Newer by the seconds spent online and offline, which only grow from one save to the next whatever the clock
    // does; the files' times follow the clock, and every write to the store.
    const auto progress = [](const Data::RoleData& role) { return int64_t{role.OnlineGapTime} + role.OfflineGapTime; };
    return later.RoleUid == than.RoleUid && later.MenPaiId == than.MenPaiId &&
           std::string_view(later.RoleName) == std::string_view(than.RoleName) && progress(later) > progress(than);
}

DataBase::RoleData& DataBase::GetRoleData() {
    return *GetInstance().roleData;
}

std::shared_ptr<DataBase::RoleData> DataBase::GetRoleDataShared() {
    return GetInstance().roleData;
}

int64_t DataBase::GetRoleUID() {
    return GetRoleData().RoleUid;
}

std::shared_ptr<DataBase::RoleData> DataBase::FreshRecord() {
    auto role = std::make_shared<RoleData>();
    role->Level = kFirstLevel;
    role->CurMap = kFirstStage;
    role->RoleUid = AccountId();
    return role;
}

std::shared_ptr<DataBase::RoleData> DataBase::StringToRoleData(std::string_view text) {
    auto role = Decoded(text);
    if (role) DataVerify(*role);
    return role;
}

std::string DataBase::UploadFailedAlert(std::string_view reason) {
    return fmt::format("{}{}\n{}", uploadFailedText, reason, kUploadFailedAdvice);
}

std::string DataBase::RoleDataToString(const Data::RoleData& role) {
    return UtilsExtend::ToBase64(Compress::CompressData(Serializer::Proto::Marshal(role)));
}

bool DataBase::Save() {
    if (!instance || !instance->roleData) return false;
    const std::string text = RoleDataToString(*instance->roleData);
    Player::Storage* storage = PlayerLinks::storage;
    const bool saved = storage && storage->Set(roleDataKey, text);
    // The copy's own write ends on its thread: what is known now is whether an earlier one failed.
    const bool copyFailed = storage && storage->CopyFailed();
    // Also when the store failed: the copy may still be written, and the next start plays on from the newer.
    if (storage) storage->KeepCopy(text);
    const bool failed = !saved || copyFailed;
    if (failed && !lastSaveFailed) {
        Log::Error(saved ? "the copy of the save could not be written" : "the save could not be written");
        if (PlayerLinks::view) PlayerLinks::view->Fly(kUnsavedText);
    }
    lastSaveFailed = failed;
    return saved;
}

void DataBase::SetRoleData(const Data::RoleData& role) {
    DataBase& store = GetInstance();
    if (role.RoleName.empty()) {
        store.roleData = FreshRecord();
    } else {
        store.roleData = Serializer::Proto::Unmarshal<RoleData>(Serializer::Proto::Marshal(role));
    }
    DataVerify(*store.roleData);
    Save();
}

void DataBase::DataVerify(RoleData& role) {
    DropNullValues(role.Package);
    DropNullValues(role.KongFuLevel);
    DropNullValues(role.RoleSkills);
    DropNullValues(role.BoxEquipCollection);
    DropNullValues(role.RoleLotteryMap);
    std::erase(role.BiaoCheDataList, nullptr);

    // Every entry under its own Uid; of two with one Uid the later stays. An empty stack is no entry.
    OrderedMap<int64_t, std::shared_ptr<Data::GameItem>> bag;
    bag.reserve(role.Package.size());
    for (auto& [key, item] : role.Package) {
        if (item->Count >= 1) bag[item->Uid] = item;
    }
    role.Package = std::move(bag);

    role.BoxEquipCollection.EraseIf(
        [](int32_t id, const auto&) { return !ConfigManager::GetConfigById<PlanTable::EquipShow>(id); });

    role.Level = IntoTable<PlanTable::LevelHP>(role.Level, kFirstLevel);
    role.CurMap = IntoTable<PlanTable::GameMap>(role.CurMap, kFirstStage);
    if (!role.RoleName.empty() && !ConfigManager::GetConfigById<PlanTable::MenPai>(role.MenPaiId)) {
        role.MenPaiId = kFallbackSect;
    }
}

void DataBase::ClearData(const PlanTable::MenPai& cnfThis, std::string_view newName, std::function<void()> uploaded) {
    DataBase& store = GetInstance();
    auto role = std::make_shared<RoleData>();
    role->RoleName = std::string(newName);
    role->Level = kFirstLevel;
    role->CurMap = kFirstStage;
    // Without a login the service has no account to give, and the character stays on the old one.
    const int64_t account = AccountId();
    role->RoleUid = account != 0 ? account : (store.roleData ? store.roleData->RoleUid : 0);
    role->MenPaiId = cnfThis.Id;
    store.roleData = role;

    for (const int32_t skill : cnfThis.Skill) role->AddSkill(skill);
    int32_t slot = 0;
    for (const int32_t skill : cnfThis.Skill) {
        role->PosSkillList[++slot] = skill;
        role->AddSkill(skill);
    }
    for (const std::string& text : cnfThis.Item) {
        const PlanTable::Cell cell(text);
        role->AddItemToPackage(cell.Int(0), cell.Long(1), true);
    }

    auto reported = [uploaded](const std::optional<Player::UploadFailure>& failure) {
        if (!failure) {
            if (PlayerLinks::view) PlayerLinks::view->Fly(kCreatedText);
        } else if (!failure->told) {
            // What follows the upload (the reset quits) waits until the player has read why it failed.
            return Alert(UploadFailedAlert(failure->reason), uploaded);
        }
        if (uploaded) uploaded();
    };
    // Without a login nothing is uploaded, and nothing is said of it.
    const bool uploading = PlayerLinks::service && PlayerLinks::service->UploadUserData(*role, std::move(reported));
    Save();
    if (!uploading && uploaded) uploaded();
}

Data::AdFlashTimeData& DataBase::RoleData::AdCounters() {
    if (!AdFlashTimeData) AdFlashTimeData = std::make_shared<Data::AdFlashTimeData>();
    return *AdFlashTimeData;
}

void DataBase::GetAdTimeData(std::function<void(Data::AdFlashTimeData&)> f) {
    Data::AdFlashTimeData& today = GetRoleData().AdCounters();
    if (UtilsExtend::checkIsToday(today.AdFlashTimeSec)) return f(today);
    if (!PlayerLinks::service) return;
    PlayerLinks::service->GetNowSec([f = std::move(f)](int64_t nowSec) {
        // The record of the question may have been replaced meanwhile; the answer counts for the one in play.
        Data::AdFlashTimeData& counters = GetRoleData().AdCounters();
        if (!UtilsExtend::checkIsToday(counters.AdFlashTimeSec, nowSec)) {
            counters.AdFlashTimeSec = nowSec;
            counters.LotteryAdFlashTimes = 0;
            counters.DiamondWatchTimes = 0;
            counters.LotteryTicketTimes = 0;
            counters.DrugFastTimes = 0;
            counters.CargoAdTimes = 0;
        }
        f(counters);
    });
}
