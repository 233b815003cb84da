#pragma once

#include "engine/scene/component.h"

/// The character hub, opened by the bottom bar's "roleBtn": four panels (bag, equipment, skills, bulk dismantle) and
/// the tabs "btnGroup/btn1" to "btn4" that switch them. Each panel fills itself whenever it is shown.
class RolePage final : public engine::Component {
public:
    static constexpr const char* kPanels[] = {"packageList", "equipList", "skillList", "takePart"};
    static constexpr const char* kTabs[] = {"btn1", "btn2", "btn3", "btn4"};

private:
    void Start() override;
};
