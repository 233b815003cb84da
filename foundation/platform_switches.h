#pragma once

#include <functional>
#include <string_view>

namespace UtilsExtend {

/// A desktop has no toasts.
inline void ShowToast(std::string_view /*toastMsg*/, bool /*isLong*/) {}

/// Runs `mobile`: no build of the game is an editor.
inline void SwitchPlatformFunction(const std::function<void()>& mobile, const std::function<void()>& /*editor*/) {
    if (mobile) mobile();
}

}  // namespace UtilsExtend
