#include "app/start/shell_start.h"

#include "engine/script/script_module.h"
#include "module_public_key.h"
#include "shell/host/shell_scenes.h"

namespace {

/// Trusting comes before the session, so that nothing the profile holds can run unchecked.
const engine::Session::Options& Trusting(const engine::Session::Options& options) {
    engine::script::TrustKey(kModulePublicKey);
    return options;
}

}  // namespace

ShellStart::ShellStart(const engine::Session::Options& options) : session_(Trusting(options)) {
    ScriptAdapter::RegisterScenes(world_.GetScenes());
    world_.GetScenes().Load(0);
}
