#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "shell/update/asset_bundle_update.h"

namespace ScriptAdapter {

/// The update screen's script: runs the update, shows its progress and the download speed, answers a failed step
/// with the retry-or-quit dialog, and opens the game scene when every bundle is in.
class HotUpdate {
public:
    explicit HotUpdate(engine::Component& self) : self_(self) {}

    void Start();
    void Update();

    float Progress() const { return progress_; }
    const std::string& ProgressText() const { return progressText_; }
    const std::string& SpeedText() const { return speedText_; }
    /// The progress and the speed line, for the host's view of the screen.
    std::string ToString();

    /// "下载速率: (received/size )  speed unit".
    static std::string Convert(int64_t value);

private:
    engine::Routine RunUpdate();
    void OnProgress(const LoadingItem& progress);
    void OnError(const std::string& error);

    engine::Component& self_;
    bool tryContinue = false;
    std::unique_ptr<AssetBundleUpdate> assetBundleUpdate;
    /// The fill of the progress bar and the texts, as last set.
    float progress_ = 0;
    std::string progressText_;
    std::string speedText_;
};

}  // namespace ScriptAdapter
