// The game module's one exported name, through which the native shell finds everything else.

#include "engine/script/exports.h"

extern "C" __attribute__((visibility("default"))) const engine::script::Table& sorvane_script_table() {
    return engine::script::Exports();
}
