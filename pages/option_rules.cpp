/*
 * Decides the settings page's track steps, save resets and gift codes without touching the page,
 * handing back either a result or the text of a refusal.
 */
#include "pages/option_rules.h"

#include <algorithm>

#include "core/config/cell.h"
#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "shell/ui/word_filter.h"

namespace Pages::Option {

TrackStep StepTrack(int32_t index, int32_t delta, int32_t count) {
    // Must come first: with no tracks the clamp below would get an upper bound under its lower
    // one, which std::clamp doesn't allow.
    if (count <= 0) return {-1, nullptr};
    // Clamps before stepping, so an index of 9 among five tracks counts as 4 and a step of -1
    // lands on 3.
    const int32_t wanted = std::clamp(index, 0, count - 1) + delta;
    if (wanted < 0) return {0, kFirstTrack};
    if (wanted >= count) return {count - 1, kLastTrack};
    return {wanted, nullptr};
}

std::variant<Reset, std::string> CheckReset(std::string_view text) {
    const PlanTable::Cell parts(text, ',');
    if (parts.size() != 2) return std::string(kNoComma);
    if (parts.Text(1).empty()) return std::string(kNoName);
    if (Extend::MsgIllegal(parts.Text(1))) return std::string(kIllegalName);
    const PlanTable::MenPai* sect = PlanTable::ConfigManager::GetMenPaiByName(parts.Text(0));
    if (!sect) return std::string(kNoSect);
    return Reset{sect, std::string(parts.Text(1))};
}

std::optional<std::string> Redeem(DataBase::RoleData& role, const Data::ResGiftCodeReward& reply, ItemList& gained) {
    // Both refusals come before the first write, so a refused code leaves the record and gained as
    // they were.
    if (reply.Uid == 0) return kBadCode;
    if (std::ranges::find(role.UsedCode, reply.Uid) != role.UsedCode.end()) return kUsedCode;
    gained = Extend::GetItemList(reply.Reward);
    role.UsedCode.push_back(reply.Uid);
    // The bag gets copies, so later changes to its entries don't reach the list shown to the
    // player.
    role.AddItemToPackage(Extend::Copies(gained), true);
    return std::nullopt;
}

}  // namespace Pages::Option
