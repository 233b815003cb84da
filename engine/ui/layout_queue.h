#pragma once

#include "engine/scene/component.h"

namespace engine {

/// A component that arranges or sizes its node. It asks for a pass when something changed, and the pass runs once
/// before the next frame's hooks or before drawing, whichever comes first.
class LayoutClient {
public:
    virtual ~LayoutClient() = default;
    virtual void RunLayout() = 0;
};

namespace layout {

/// `client` is a component that implements LayoutClient. Asking twice before the pass runs it once.
void Request(Component& client);
/// Runs the passes that were asked for, and those that they ask for in turn.
void Flush();

}  // namespace layout
}  // namespace engine
