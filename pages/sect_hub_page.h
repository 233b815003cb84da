#pragma once

#include <array>

#include "engine/scene/component.h"

/// The sect hub, opened by the bottom bar's "menPaiBtn": six activity pages and the row of tabs that switches them.
/// The hub only binds the tabs; each page fills itself whenever it is shown. Which tab starts on, and that only one
/// is on at a time, come from the template.
class ShiMenPage final : public engine::Component {
public:
    struct Tab {
        const char* label;
        const char* page;
    };
    static constexpr std::array<Tab, 6> kTabs{{
        {"师门丹房", "drugPage"},
        {"师门探索", "mapRecordPage"},
        {"师门押镖", "YaBiaoPage"},
        {"古墓探宝", "LotteryPage"},
        {"师门成就", "AchievementPage"},
        {"师门宝阁", "StorageBoxPage"},
    }};
    static constexpr const char* kTabContainer = "btnGroup/Viewport/Content";

private:
    void Start() override;
};
