#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/config/catalogue_rows.h"
#include "core/player/role_data.h"

// The rules of making a character, apart from the creation page.
namespace Pages::CreateRole {

inline constexpr int kNameMax = 4;
inline constexpr const char* kNameColor = "#c4ae66";
inline constexpr const char* kNoName = "小兄弟名字都不愿意告诉我吗？";
inline constexpr const char* kLongName = "小兄弟，我读书少，你名字这么长？";
inline constexpr const char* kIllegalName = "请文明用语";

/// Why a name cannot be taken: the master's words in an alert, or a floating refusal.
struct Refusal {
    std::string text;
    bool alert = false;
};

/// Empty when the name can be taken: 1 to 4 characters, one at least that shows (not spaces or fillers alone), and no
/// banned word.
std::optional<Refusal> CheckName(std::string_view name);

/// Makes the character on the live record in place: the account of the login, the sect's skills learned at level 1
/// and slotted in their order, its start items (which fly to the top bar), the sect and the name. It saves nothing:
/// the creation page saves the record on the device right after, and uploads it to the game service.
void CreateCharacter(DataBase::RoleData& role, const PlanTable::MenPai& sect, std::string_view name);

}  // namespace Pages::CreateRole
