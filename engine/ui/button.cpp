/*
 * Passes a pointer click on to on_click, but only while TakesInput holds.
 */
#include "engine/ui/button.h"

namespace engine {
namespace {

const ComponentType<Button> kType("Button");

}  // namespace

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    if (TakesInput()) on_click();
}

}  // namespace engine
