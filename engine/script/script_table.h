#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/assets/bundle.h"

namespace engine {
class Component;
class Node;
struct PointerEvent;
}  // namespace engine

/// What a game module offers the native shell: its types and their methods, reached by name alone. Both sides are
/// built from these headers, so the table itself is the whole of the contract between them.
namespace engine::script {

/// An argument or a result. The empty alternative is "none".
using Value = std::variant<std::monostate, bool, int64_t, double, std::string, BundlePtr, std::vector<BundlePtr>, Node*,
                           Component*, const PointerEvent*>;
using Arguments = std::vector<Value>;

/// A script object: what a type's `make` returns. It lives as long as the component that carries it.
using Instance = std::shared_ptr<void>;

struct Method {
    std::string name;
    size_t arity = 0;
    /// `instance` is null for a static method. Throws std::invalid_argument for an argument of the wrong kind.
    std::function<Value(void* instance, const Arguments& arguments)> run;
};

struct Type {
    /// Namespace, a full stop and the class name: "ScriptAdapter.HUResources".
    std::string name;
    /// The full name of the type whose methods this one inherits; empty for none.
    std::string base;
    /// Makes an object whose compiled side is `self`. Empty for a static class.
    std::function<Instance(Component& self)> make;
    std::vector<Method> methods;
    /// Makes a plain object from constructor arguments. Empty for a type whose objects are made only on a component,
    /// and for a static class. Throws std::invalid_argument for arguments of the wrong kind or number.
    std::function<Instance(const Arguments& arguments)> construct;
};

/// The type from which every type derives, whatever its `base`: "object", whose one method, "ToString" without
/// arguments, gives none, since only whoever knows an object's type can name it.
const Type& RootType();

/// What a module exports under the C name `sorvane_script_table`.
struct Table {
    std::vector<Type> types;

    /// Null when there is none.
    const Type* FindType(std::string_view name) const;
    /// By name and number of arguments, in the type, then its bases, then RootType. Null when there is none.
    const Method* FindMethod(const Type& type, std::string_view name, size_t arity) const;
};

using TableEntry = const Table& (*)();
constexpr const char* kTableEntry = "sorvane_script_table";

/// The argument as a T; std::invalid_argument when it is another kind. A none is a default T.
template <typename T>
T Take(const Value& value) {
    if (std::holds_alternative<std::monostate>(value)) return T();
    if (const T* held = std::get_if<T>(&value)) return *held;
    throw std::invalid_argument("An argument is of the wrong kind");
}

template <typename T>
Value Give(T&& result) {
    return Value(std::forward<T>(result));
}

/// A static method from a plain function of Value kinds: `Static("Backup", &HUResources::Backup)`.
template <typename Result, typename... Parameters>
Method Static(std::string name, Result (*function)(Parameters...)) {
    return {std::move(name), sizeof...(Parameters), [function](void*, const Arguments& arguments) -> Value {
                return [&]<size_t... Index>(std::index_sequence<Index...>)->Value {
                    if constexpr (std::is_void_v<Result>) {
                        function(Take<std::decay_t<Parameters>>(arguments[Index])...);
                        return {};
                    } else {
                        return Give(function(Take<std::decay_t<Parameters>>(arguments[Index])...));
                    }
                }
                (std::index_sequence_for<Parameters...>());
            }};
}

/// A method of a script class C from a member function of Value kinds.
template <typename C, typename Result, typename... Parameters>
Method Member(std::string name, Result (C::*function)(Parameters...)) {
    return {std::move(name), sizeof...(Parameters), [function](void* instance, const Arguments& arguments) -> Value {
                C& object = *static_cast<C*>(instance);
                return [&]<size_t... Index>(std::index_sequence<Index...>)->Value {
                    if constexpr (std::is_void_v<Result>) {
                        (object.*function)(Take<std::decay_t<Parameters>>(arguments[Index])...);
                        return {};
                    } else {
                        return Give((object.*function)(Take<std::decay_t<Parameters>>(arguments[Index])...));
                    }
                }
                (std::index_sequence_for<Parameters...>());
            }};
}

/// The constructor of a plain script class C from Value kinds: `.construct = Constructor<Counter, int64_t>()`.
template <typename C, typename... Parameters>
std::function<Instance(const Arguments&)> Constructor() {
    return [](const Arguments& arguments) -> Instance {
        if (arguments.size() != sizeof...(Parameters)) throw std::invalid_argument("A constructor's arguments differ");
        return [&]<size_t... Index>(std::index_sequence<Index...>)->Instance {
            return std::make_shared<C>(Take<std::decay_t<Parameters>>(arguments[Index])...);
        }
        (std::index_sequence_for<Parameters...>());
    };
}

/// The type of a script class C that is made with its compiled side: `C(engine::Component&)`.
template <typename C>
std::function<Instance(Component&)> Maker() {
    return [](Component& self) -> Instance { return std::make_shared<C>(self); };
}

}  // namespace engine::script
