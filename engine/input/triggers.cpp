/*
 * Defines one named ComponentType constant for each of the trigger components.
 */
#include "engine/input/triggers.h"

namespace engine {
namespace {

const ComponentType<PointerTrigger> kPointerTrigger("PointerTrigger");
const ComponentType<DragTrigger> kDragTrigger("DragTrigger");

}  // namespace
}  // namespace engine
