#pragma once

#include <utility>

#include "engine/script/script_table.h"

/// The game module's side of the table: each of its types enters itself as the module loads,
/// `const engine::script::Export kExport({.name = "ScriptAdapter.HUResources", .methods = {...}});`.
namespace engine::script {

/// The table of this load of the module. Modules are built with -fno-gnu-unique, so every load has its own.
inline Table& Exports() {
    static Table table;
    return table;
}

struct Export {
    explicit Export(Type type) { Exports().types.push_back(std::move(type)); }
};

}  // namespace engine::script
