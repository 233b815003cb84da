// Script types that count the hooks they are given, for the tests of the script behaviour.

#include <map>

#include "engine/scene/node.h"
#include "engine/script/exports.h"

namespace ScriptAdapter {
namespace {

using engine::script::Member;

std::map<std::string, int64_t>& Counts() {
    static std::map<std::string, int64_t> counts;
    return counts;
}

class HookProbe {
public:
    explicit HookProbe(engine::Component& self) : self_(self) {}

    void Update() { ++Counts()["Update"]; }
    void OnApplicationFocus(bool focused) { ++Counts()[focused ? "focused" : "unfocused"]; }
    /// Never called: the hook has one argument.
    void OnApplicationPause() { ++Counts()["OnApplicationPause"]; }
    std::string ToString() { return "probe on " + self_.GetNode().Name(); }

private:
    engine::Component& self_;
};

/// Has no hooks at all.
class QuietProbe {
public:
    explicit QuietProbe(engine::Component&) {}
};

/// Counts its waking, and whether its compiled side was there for it.
class AwakeProbe {
public:
    explicit AwakeProbe(engine::Component& self) : self_(self) {}

    void Awake() { ++Counts()[self_.GetNode().Name() + " awake"]; }

private:
    engine::Component& self_;
};

/// A plain object, made with an argument and carried by no component.
class Tally {
public:
    explicit Tally(int64_t start) : total_(start) {}

    int64_t Add(int64_t amount) { return total_ += amount; }

private:
    int64_t total_;
};

int64_t Calls(std::string hook) {
    return Counts()[hook];
}

/// Of a type that lives in no namespace.
std::string Greeting() {
    return "from the global namespace";
}

const engine::script::Export kProbe({.name = "ScriptAdapter.HookProbe",
                                     .make = engine::script::Maker<HookProbe>(),
                                     .methods = {Member("Update", &HookProbe::Update),
                                                 Member("OnApplicationFocus", &HookProbe::OnApplicationFocus),
                                                 Member("OnApplicationPause", &HookProbe::OnApplicationPause),
                                                 Member("ToString", &HookProbe::ToString)}});
const engine::script::Export kQuiet({.name = "ScriptAdapter.QuietProbe", .make = engine::script::Maker<QuietProbe>()});
const engine::script::Export kAwake({.name = "ScriptAdapter.AwakeProbe",
                                     .make = engine::script::Maker<AwakeProbe>(),
                                     .methods = {Member("Awake", &AwakeProbe::Awake)}});
const engine::script::Export kTally({.name = "ScriptAdapter.Tally",
                                     .methods = {Member("Add", &Tally::Add)},
                                     .construct = engine::script::Constructor<Tally, int64_t>()});
const engine::script::Export kCounts({.name = "ScriptAdapter.HookCount",
                                      .methods = {engine::script::Static("Calls", &Calls)}});
const engine::script::Export kGlobal({.name = "global::GlobalProbe",
                                      .methods = {engine::script::Static("Greeting", &Greeting)}});

}  // namespace
}  // namespace ScriptAdapter
