#pragma once

#include "engine/base/event.h"
#include "engine/ui/selectable.h"

namespace engine {

/// Something to tap. `<Button/>` takes the attributes of Selectable.
class Button final : public Selectable, public PointerClickHandler {
public:
    /// Raised by a tap while it takes input.
    Event<> on_click;

    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
