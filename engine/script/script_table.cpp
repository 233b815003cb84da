#include "engine/script/script_table.h"

namespace engine::script {

const Type* Table::FindType(std::string_view name) const {
    for (const Type& type : types) {
        if (type.name == name) return &type;
    }
    return nullptr;
}

const Method* Table::FindMethod(const Type& type, std::string_view name, size_t arity) const {
    // A bound on the walk, since a table could name a loop of bases.
    const Type* level = &type;
    for (size_t depth = 0; level && depth <= types.size(); ++depth) {
        for (const Method& method : level->methods) {
            if (method.name == name && method.arity == arity) return &method;
        }
        level = level->base.empty() ? nullptr : FindType(level->base);
    }
    return nullptr;
}

}  // namespace engine::script
