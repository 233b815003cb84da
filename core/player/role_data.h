#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/player/data_base.h"
#include "net/records/attribute.h"

/// The live record. Only the fields of Data::RoleData are ever saved or sent; the totals below are caches, null until
/// the first GetRoleAttribute, and rebuilt whole by each.
struct DataBase::RoleData : Data::RoleData {
    /// What feeds the progress of the achievements: the Group column of the achievement table.
    enum class AchievenmentType : int32_t {
        KillMon = 1,          ///< Detail: the monster id.
        Level = 2,            ///< The level reached.
        Offline = 3,          ///< Whole hours offline.
        GainItem = 4,         ///< Detail: the item id.
        OnlineTime = 5,       ///< Whole hours online.
        Yabiao = 6,           ///< Escorts completed.
        EquipCollection = 7,  ///< Storage-box rows collected.
        MapRecord = 8,        ///< Stages cleared.
        BattleCnt = 9,        ///< Combat power.
    };

    /// The item that dismantling strengthened equipment refunds.
    static constexpr int32_t takePartTen = 1335;

    /// The Value texts of the worn equipment's extra entries.
    std::vector<std::string> specialAttribute;
    std::shared_ptr<Data::Attribute> OldLianGongAttribute;  ///< Training.
    std::shared_ptr<Data::Attribute> OldSkillAttribute;     ///< Slotted skills.
    std::shared_ptr<Data::Attribute> OldEquipAttribute;     ///< Worn equipment.
    /// The total. The main fighter holds this very object until it is refreshed.
    std::shared_ptr<Data::Attribute> OldAttribute;
    std::shared_ptr<Data::Attribute> OldBaseAttribute;         ///< Level and sect, with training.
    std::shared_ptr<Data::Attribute> OldPulseAttribute;        ///< Meridians.
    std::shared_ptr<Data::Attribute> OldMapAttribute;          ///< The monster atlas.
    std::shared_ptr<Data::Attribute> OldAchievementAttribute;  ///< Taken achievements.
    std::shared_ptr<Data::Attribute> OldBoxEquipAttribute;     ///< The storage box.

    // The bag and the currencies.

    /// Adds each record, in order: a currency to its counter, a stack to its entry, a piece as a new entry. Each
    /// counts as a gained item; `show` lets the icons fly. Records of unknown items and counts below 1 make no entry.
    void readItemList(const ItemList& list, bool show);
    void AddItemToPackage(const ItemList& items, bool show);
    void AddItemToPackage(int32_t itemId, int64_t count, bool show);
    /// One cell "item id#count".
    void AddItemToPackage(std::string_view itemString, bool show);
    /// Changes the counter by `cnt`; a gain also counts into CostGold or CostDiamond. Sums stop at the ends of 64 bits.
    void SetGoldCnt(int64_t cnt);
    void SetDiamondCnt(int64_t cnt);
    /// The bag's entries of the item, in bag order.
    ItemList GetItemByItemId(int32_t id) const;
    bool HaveItemByItemId(int32_t id) const;
    /// The count of a stack, or the number of pieces of equipment.
    int64_t GetItemCountByItemId(int32_t id) const;

    // Skills and equipment. A change of what is slotted or worn refreshes the main fighter, without refilling it.

    /// Learns a skill that the tables have, at level 1. A skill learned before keeps its level.
    void AddSkill(int32_t skillId);
    bool CheckHaveSkill(int32_t skill) const;
    /// Levels a learned skill up while its progress lasts. At the last level the progress is spent all the same.
    void AddSkillProgress(int32_t skillId, int64_t progress);
    /// Slots the skill, out of any other slot.
    void SetSkillOnPos(int32_t posIndex, int32_t skillId);
    void RemoveSkillOnPos(int32_t index);
    /// Whether the item may be worn beside what is worn: never two of one item, nor two of the unique family.
    bool CheckCanSetEquipPos(int32_t itemId, Data::ItemType tp) const;
    /// Wears the piece in the slot, out of any other slot.
    void SetEquipOnPos(int32_t pos, int64_t uid);
    void RemoveEquipOnPos(int32_t index);
    /// Strengthens the piece while the experience lasts; the rest stays in its CurExp.
    void AddWeaponExp(int64_t uid, int64_t exp);
    /// The refund of dismantling a strengthened piece: a tenth of the experience its level cost, as item
    /// takePartTen. Empty for an unstrengthened piece.
    static ItemList TakePartItem(const Data::GameItem& item);
    /// Training exercise `cnfId`'s attributes at the training level `cnf`; null for an exercise out of 1 to 15.
    static const std::vector<std::string>* GetLianGongLevelAttribute(int32_t cnfId, const PlanTable::Practice& cnf);
    /// The row of a training level; a level that a save holds past the table's last, from before training stopped
    /// there, takes the last row, so that it keeps what that level grants. Null for a level below the first.
    static const PlanTable::Practice* LianGongLevelRow(int32_t level);

    // Attribute totals.

    /// Recomputes every part and the total from the record, leaves them in the caches, and shows the new combat power.
    std::shared_ptr<Data::Attribute> GetRoleAttribute();
    /// The combat power of the last total (computing one if there is none), stored in BattleCnt and counted as an
    /// achievement.
    int64_t GetRoleBattleCnt();

    /// The daily advert counters, made at 0 when the record has none yet.
    Data::AdFlashTimeData& AdCounters();

    // Experience, levels, stages and achievements.

    /// Gains experience and levels up while it lasts. At the top level the experience of a level is spent all the
    /// same. Any level gained refreshes the main fighter with full health.
    void AddExp(int64_t exp);
    /// Adds to the progress under the key of the type and detail, when the tables track it.
    void CompleteAchievement(AchievenmentType tp, int64_t count, std::string_view extraVal = {});
    /// Raises the progress to `val`; it never goes down.
    void CompleteAchievementSetVal(AchievenmentType tp, int64_t val, std::string_view extraVal = {});
    /// Counts time online, and its whole hours as an achievement.
    void AddOnlineTime(int64_t seconds);
    /// Counts the storage-box rows collected and the stages cleared into their achievements.
    void CountCollections();
    bool CheckMapPass(int32_t mapid) const;
    /// Marks the stage cleared.
    void NewEnterMap(int32_t mapId);
    /// Counts a kill of the monster, and its points in the monster atlas.
    void AddMapPoint(int32_t monId);
    /// Whether the monster was ever killed, so that its first-kill reward is given.
    bool CheckMonHavekill(int32_t monId) const;
};
