/*
 * Looks up types and methods by name with linear searches, where the first match wins; the
 * pointers returned lead into the table's own vectors and last only while those stay unchanged.
 */
#include "engine/script/script_table.h"

namespace engine::script {

const Type* Table::FindType(std::string_view name) const {
    for (const Type& type : types) {
        if (type.name == name) return &type;
    }
    return nullptr;
}

const Type& RootType() {
    static const Type root{.name = "object",
                           .methods = {{"ToString", 0, [](void*, const Arguments&) { return Value(); }}}};
    return root;
}

namespace {

const Method* OwnMethod(const Type& type, std::string_view name, size_t arity) {
    for (const Method& method : type.methods) {
        if (method.name == name && method.arity == arity) return &method;
    }
    return nullptr;
}

}  // namespace

// The nearest level wins, so a type's own "ToString" hides the root's. An unknown base ends the
// walk as an empty one does. With two types that name each other as base, three levels are visited
// before the root is tried.
const Method* Table::FindMethod(const Type& type, std::string_view name, size_t arity) const {
    // A bound on the walk, since a table could name a loop of bases.
    const Type* level = &type;
    for (size_t depth = 0; level && depth <= types.size(); ++depth) {
        if (const Method* method = OwnMethod(*level, name, arity)) return method;
        level = level->base.empty() ? nullptr : FindType(level->base);
    }
    return OwnMethod(RootType(), name, arity);
}

}  // namespace engine::script
