#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
}

/// The character's summary, opened from the top bar's combat power: sect, level, experience, combat power and every
/// attribute of the total that is not 0, as they were when it opened. It lies over the game and takes every tap
/// until "close" hides it.
class RoleAttributePage final : public engine::Component {
public:
    static constexpr const char* kNoSect = "无";
    static constexpr const char* kNoAttribute = "暂无属性";

private:
    void Awake() override;
    void OnEnable() override;

    engine::Handle<engine::Node> attributeContent, noAttribute;
};
