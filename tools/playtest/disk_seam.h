#pragma once

// A disk that can be made full: every store of the game's preferences goes through it, so that a script can take the
// room away while the game plays and give it back.
namespace playtest::disk {

/// Puts the seam under every store opened from now on. Call it before the game starts; more calls do nothing.
void Install();

/// From now on, writes fail as on a full disk, or no longer do.
void SetFull(bool full);

}  // namespace playtest::disk
