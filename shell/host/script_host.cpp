/*
 * Holds the game module in place and finds its types and methods by name. `initialised` says that
 * a load was tried, and `loaded` points to the module's table. Without the first, Module throws;
 * with the first alone, after a failed load, it gives an empty table, so that invocations yield no
 * value. The loads from bytes share one path, which drops the old module first, and the file form
 * ends in it too.
 */
#include "shell/host/script_host.h"

#include "engine/base/log.h"
#include "engine/platform/app.h"
#include "engine/script/script_module.h"
#include "shell/update/asset_bundle_loader.h"

namespace ScriptAdapter::ScriptHost {
namespace {

bool initialised = false;
const engine::script::Table* loaded = nullptr;
/// Stands for mPDBMemoryStream: the debug bytes themselves, since nothing here reads them as a stream.
engine::Bytes symbols;
// Raised before each try and not reset by Dispose, so no two loads share a name: the first ends in
// 1 and the next in 2, even if the first failed.
int loads = 0;

const engine::script::Table& Module() {
    if (!initialised) throw std::logic_error("ScriptHost has loaded no game module");
    static const engine::script::Table kNone;
    return loaded ? *loaded : kNone;
}

std::string FullName(std::string_view nameSpace, std::string_view className) {
    return std::string(nameSpace) + "." + std::string(className);
}

/// A missing type or method does nothing and gives none.
Value InvokeOn(const std::string& typeName, std::string_view method, void* instance, const Arguments& args) {
    const engine::script::Table& table = Module();
    const engine::script::Type* type = table.FindType(typeName);
    if (!type) return {};
    const engine::script::Method* found = table.FindMethod(*type, method, args.size());
    return found ? found->run(instance, args) : Value();
}

}  // namespace

bool IsInit() {
    return initialised;
}

bool IsLoaded() {
    return loaded != nullptr;
}

bool LoadAssembly(const engine::Bytes& dllBytes, const std::function<void()>& finishCallback) {
    return LoadAssembly(dllBytes, {}, finishCallback);
}

bool LoadAssembly(const engine::Bytes& dllBytes, const engine::Bytes& pdbBytes,
                  const std::function<void()>& finishCallback) {
    // Comes before the check of the bytes, so empty bytes throw with the old module already
    // dropped and IsInit false.
    Dispose();
    if (dllBytes.empty()) throw std::invalid_argument("dllBytes is empty");
    initialised = true;
    symbols = pdbBytes;
    try {
        loaded = &engine::script::Load(dllBytes, "sorvane-game-" + std::to_string(++loads));
    } catch (const std::exception& error) {
        engine::log::Error("加载程序集失败: {}", error.what());
        return false;
    }
    // Outside the try, so an exception from the callback reaches the caller and is not logged as a
    // failed load. The module is in place by now, and the callback may call into it.
    if (finishCallback) finishCallback();
    return true;
}

// Takes its parameters by value, since they must outlive the suspensions at each co_await.
engine::Routine LoadAssembly(std::string fileName, std::function<void()> finishCallback) {
    std::optional<engine::Bytes> assembly;
    engine::Routine read_assembly = AssetBundleLoader::LoadByteAsset(
        fileName, [&](const std::string&, std::optional<engine::Bytes> bytes) { assembly = std::move(bytes); });
    co_await read_assembly;
    // Leaving here, or below for missing symbols, comes before Dispose is reached, so the module
    // in place until now stays.
    if (!assembly) {
        engine::log::Error("Load Assembly Error");
        co_return;
    }
    std::string symbol_name = fileName;
    // Replaces the last match, which need not end the name: "a.dll.bytes" gives "a.pdb.bytes". A
    // name without the suffix is kept as it is.
    if (const size_t suffix = symbol_name.rfind(kModuleSuffix); suffix != std::string::npos) {
        symbol_name.replace(suffix, kModuleSuffix.size(), kSymbolSuffix);
    }
    std::optional<engine::Bytes> pdb;
    engine::Routine read_symbols = AssetBundleLoader::LoadByteAsset(
        (engine::app::ContentFolder() / symbol_name).string(),
        [&](const std::string&, std::optional<engine::Bytes> bytes) { pdb = std::move(bytes); });
    co_await read_symbols;
    if (!pdb) {
        engine::log::Error("Load PDB Error");
        co_return;
    }
    LoadAssembly(*assembly, *pdb, finishCallback);
}

const engine::Bytes& Symbols() {
    return symbols;
}

void Dispose() {
    initialised = false;
    // Only the pointer goes. Components made earlier hold the address of their own table and keep
    // calling through it.
    loaded = nullptr;
    symbols.clear();
}

Value Invoke(const engine::script::Method* method, void* instance, const Arguments& args) {
    // Called for its check alone, so that even a null method throws when no load was tried.
    Module();
    return method ? method->run(instance, args) : Value();
}

engine::script::Instance Instantiate(std::string_view typeName, const Arguments& args) {
    const engine::script::Type* type = Module().FindType(typeName);
    // Needs `construct`, which takes the arguments, where GetType asks for `make`, which takes the
    // component. A type can therefore pass one and not the other.
    return type && type->construct ? type->construct(args) : nullptr;
}

const engine::script::Method* GetMethod(std::string_view methodName, size_t argsCount) {
    const engine::script::Type& root = engine::script::RootType();
    return CurrentTable().FindMethod(root, methodName, argsCount);
}

Value Invoke(std::string_view nameSpace, std::string_view className, std::string_view method, void* instance,
             const Arguments& args) {
    return InvokeOn(FullName(nameSpace, className), method, instance, args);
}

Value Invoke(std::string_view className, std::string_view method, void* instance, const Arguments& args) {
    // The prefix stands where the namespace and full stop would: class "Main" is looked up as
    // "global::Main".
    return InvokeOn(std::string(kGlobalNamespace) + std::string(className), method, instance, args);
}

const engine::script::Type* GetType(std::string_view typeName) {
    const engine::script::Type* type = Module().FindType(typeName);
    if (!type) throw std::out_of_range(std::string(typeName));
    return type->make ? type : nullptr;
}

const engine::script::Type* GetType(std::string_view nameSpace, std::string_view className) {
    return GetType(FullName(nameSpace, className));
}

const engine::script::Table& CurrentTable() {
    return Module();
}

}  // namespace ScriptAdapter::ScriptHost
