#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/scene/routine.h"
#include "engine/script/script_table.h"

/// The native shell's one way into the game module, which it reaches by type and method names alone. Each load puts a
/// fresh copy of the module in place, with statics of its own; earlier copies stay in memory for what they made.
///
/// Without a load every call throws std::logic_error naming ScriptHost.
namespace ScriptAdapter::ScriptHost {

using engine::script::Arguments;
using engine::script::Value;

/// Whether a load was tried since the last Dispose, also one that failed. False after a load of no bytes.
bool IsInit();
/// Whether a module is in place.
bool IsLoaded();

/// Replaces the module. Throws std::invalid_argument for no bytes. A module that is not signed with the shell's key,
/// was built for another engine or cannot be loaded is logged and left unrun: calls then do nothing, and this returns
/// false. `finishCallback` runs after a successful load.
bool LoadAssembly(const engine::Bytes& dllBytes, const std::function<void()>& finishCallback = {});
/// As above, with the module's debug symbols, which are kept beside it; empty ones are none.
bool LoadAssembly(const engine::Bytes& dllBytes, const engine::Bytes& pdbBytes,
                  const std::function<void()>& finishCallback);
/// Reads the module at the address `fileName`, and its symbols in the packaged folder under the same name with
/// kModuleSuffix replaced by kSymbolSuffix, then loads both. Without either nothing is loaded: "Load Assembly Error"
/// or "Load PDB Error" is logged.
engine::Routine LoadAssembly(std::string fileName, std::function<void()> finishCallback);
/// How a module file and the file of its symbols are named: "scripts.dll" beside "scripts.pdb".
inline constexpr std::string_view kModuleSuffix = ".dll";
inline constexpr std::string_view kSymbolSuffix = ".pdb";
/// The symbols of the module in place; empty for none.
const engine::Bytes& Symbols();
/// Drops the module in place, which stays in memory, and its symbols. IsInit is false afterwards.
void Dispose();

/// Runs the method of the type "<nameSpace>.<className>" that takes as many arguments. A missing type or method does
/// nothing and gives none; an argument of the wrong kind throws std::invalid_argument.
Value Invoke(std::string_view nameSpace, std::string_view className, std::string_view method, void* instance = nullptr,
             const Arguments& args = {});
inline void Call(std::string_view nameSpace, std::string_view className, std::string_view method,
                 void* instance = nullptr, const Arguments& args = {}) {
    Invoke(nameSpace, className, method, instance, args);
}

/// A result as a T: none is a default T, and another kind throws std::bad_cast.
template <typename T>
T As(const Value& result) {
    if (std::holds_alternative<std::monostate>(result)) return T();
    if (const T* held = std::get_if<T>(&result)) return *held;
    throw std::bad_cast();
}

/// The result as a T, as As gives it.
template <typename T>
T Invoke(std::string_view nameSpace, std::string_view className, std::string_view method, void* instance = nullptr,
         const Arguments& args = {}) {
    return As<T>(Invoke(nameSpace, className, method, instance, args));
}

/// How the calls name a type of the global namespace: "global::" and the class.
inline constexpr std::string_view kGlobalNamespace = "global::";

/// As the forms above, for the type "global::<className>". The instance and the arguments are always given, the
/// arguments as an `Arguments` (a bare `{}` would also fit the forms with a namespace).
Value Invoke(std::string_view className, std::string_view method, void* instance, const Arguments& args);
inline void Call(std::string_view className, std::string_view method, void* instance, const Arguments& args) {
    Invoke(className, method, instance, args);
}
template <typename T>
T Invoke(std::string_view className, std::string_view method, void* instance, const Arguments& args) {
    return As<T>(Invoke(className, method, instance, args));
}

/// A handle from GetMethod or the table. No handle does nothing and gives none.
Value Invoke(const engine::script::Method* method, void* instance, const Arguments& args);
inline void Call(const engine::script::Method* method, void* instance, const Arguments& args) {
    Invoke(method, instance, args);
}
template <typename T>
T Invoke(const engine::script::Method* method, void* instance, const Arguments& args) {
    return As<T>(Invoke(method, instance, args));
}

/// A plain object of the type of that full name, made from `args`. Null when no type of that name can be made so.
engine::script::Instance Instantiate(std::string_view typeName, const Arguments& args = {});
inline engine::script::Instance Instantiate(std::string_view nameSpace, std::string_view className,
                                            const Arguments& args) {
    return Instantiate(std::string(nameSpace) + "." + std::string(className), args);
}

/// The method of the root type that every type derives from, by name and number of arguments; null when it has none.
/// Only after a load.
const engine::script::Method* GetMethod(std::string_view methodName, size_t argsCount);

/// The type of that full name. Throws std::out_of_range, carrying the name, when the module has none. Null for a type
/// of which no object can be made.
const engine::script::Type* GetType(std::string_view typeName);
/// The type "<nameSpace>.<className>", as above.
const engine::script::Type* GetType(std::string_view nameSpace, std::string_view className);
/// The table of the module in place.
const engine::script::Table& CurrentTable();

}  // namespace ScriptAdapter::ScriptHost
