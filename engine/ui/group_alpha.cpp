/*
 * Holds an alpha that setting and configuring clamp, and marks a draw change only when a set value
 * really differs.
 */
#include "engine/ui/group_alpha.h"

#include <algorithm>
#include <utility>

#include "engine/scene/fields.h"

namespace engine {
namespace {

const ComponentType<GroupAlpha> kType("GroupAlpha");

}  // namespace

void GroupAlpha::SetAlpha(float alpha) {
    // Clamping first means that setting 1.5 over 1 marks nothing.
    const float clamped = std::clamp(alpha, 0.0F, 1.0F);
    if (std::exchange(alpha_, clamped) != clamped) MarkDrawChange(true);
}

void GroupAlpha::Configure(const Fields& fields) {
    float alpha = alpha_;
    fields.Read("alpha", alpha);
    SetAlpha(alpha);
}

void GroupAlpha::CopyState(const Component& source) {
    alpha_ = static_cast<const GroupAlpha&>(source).alpha_;
    MarkDrawChange(true);
}

}  // namespace engine
