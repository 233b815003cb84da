#pragma once

#include <cstdint>

namespace battle {

/// What a fighter is. The order matters: the boss bar follows the highest kind being hit.
enum class RoleKind : int32_t { MainRole = 0, Monster = 1, Elite = 2, Boss = 3 };

/// The main fighter's side, and the monsters'.
enum class CampType : int32_t { Friend = 0, Enemy = 1 };

/// How a floating text is coloured.
enum class TextTone { Damage, Miss, Heal, SkillName };

/// Figures of the battle that the design fixes.
namespace rules {
constexpr int64_t kTickMills = 20;
constexpr int64_t kWaveCheckMills = 500;
constexpr int64_t kOfflineCheckMills = 2000;
/// While the count of time away has not started (its first check got no answer), it is tried again this often, so
/// that the next time away counts.
constexpr int64_t kOfflineRetryMills = 60'000;
constexpr int64_t kPerSecondMills = 1000;
constexpr int64_t kDeathFadeMills = 500;
constexpr int64_t kReturnToPoolMills = 3000;
constexpr int64_t kRevivalMills = 5000;
constexpr int64_t kDashMills = 20;
constexpr int64_t kFlightMills = 200;
constexpr int64_t kBossBarMills = 3000;
/// Hits of one attack spread over this time.
constexpr int64_t kHitSpreadMills = 1000;

constexpr int32_t kWeightTotal = 10000;
constexpr float kUnlimitedRange = 99999;
constexpr float kAreaDamageRange = 250;
constexpr float kStepLength = 50;
/// Where a move step of the main fighter or a boss stops, from its target; others stop at two thirds of it.
constexpr float moveMinRange = 100;
constexpr float kPullDistance = 100;
constexpr int32_t kMaxChance = 80;
/// How long a blow swells a fighter's picture; a blow meanwhile starts no second swell.
constexpr int64_t kPunchMills = 500;

// Skill types that the battle treats apart.
constexpr int32_t kNormalAttack = 0;
constexpr int32_t kMentalArt = 6;   ///< Reaches every opponent and only places buffs.
constexpr int32_t kSecretBook = 7;  ///< Never drawn.
}  // namespace rules

}  // namespace battle
