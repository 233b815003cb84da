#pragma once

#include <functional>
#include <string_view>

#include "engine/platform/app.h"

namespace UtilsExtend {

/// What the game runs on; it decides between the mouse and touch.
inline constexpr engine::app::RuntimePlatform platForm = engine::app::Platform();

/// A desktop has no toasts.
inline void ShowToast(std::string_view /*toastMsg*/, bool /*isLong*/) {}

/// Runs `mobile`: no build of the game is an editor.
inline void SwitchPlatformFunction(const std::function<void()>& mobile, const std::function<void()>& /*editor*/) {
    if (mobile) mobile();
}

}  // namespace UtilsExtend
