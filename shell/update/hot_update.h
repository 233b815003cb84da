#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "shell/update/asset_bundle_update.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace ScriptAdapter {

/// The update screen's script: runs the update, shows its progress and the download speed, answers a failed step
/// with the retry-or-quit dialog, and opens the game scene when every bundle is in.
class HotUpdate {
public:
    explicit HotUpdate(engine::Component& self) : self_(self) {}

    void Start();
    void Update();

    /// "下载速率: (received/size )  speed unit".
    static std::string Convert(int64_t value);

private:
    engine::Routine RunUpdate();
    void OnProgress(const LoadingItem& progress);
    void OnError(const std::string& error);

    engine::Component& self_;
    bool tryContinue = false;
    std::unique_ptr<AssetBundleUpdate> assetBundleUpdate;
    engine::Handle<engine::Image> progressImage;
    engine::Handle<engine::Text> progressText;
    engine::Handle<engine::Text> speedText;
};

}  // namespace ScriptAdapter
