/*
 * Runs the update screen as a component script. Start wires the dialog, builds the updater and
 * launches RunUpdate, whose callbacks move the bar, open the dialog on an error and load the game
 * scene at the end. Update polls the figures shared by all requests, apart from that flow. A
 * failed step and the dialog meet in one flag, tryContinue, which OnError clears and the OK button
 * sets.
 */
#include "shell/update/hot_update.h"

#include <fmt/core.h>

#include "engine/base/log.h"
#include "engine/platform/app.h"
#include "engine/scene/world.h"
#include "engine/script/exports.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/text/number_text.h"

namespace ScriptAdapter {
namespace {

/// Below the update server's address.
constexpr std::string_view kBasePath = "/download/1sorvane2";
constexpr int kGameSceneIndex = 1;
constexpr int64_t kKilo = 1024;
constexpr int64_t kMega = kKilo * kKilo;

const engine::script::Export kExport({.name = "ScriptAdapter.HotUpdate",
                                      .make = engine::script::Maker<HotUpdate>(),
                                      .methods = {engine::script::Member("Start", &HotUpdate::Start),
                                                  engine::script::Member("Update", &HotUpdate::Update)}});

}  // namespace

void HotUpdate::Start() {
    progressImage = self_.GetNode().Get<engine::Image>("pgsDownloader/val");
    progressImage->SetFillAmount(0);
    engine::Node& dialog = self_.GetNode().At("Dialog");
    engine::Event<>& ok = dialog.Get<engine::Button>("btnOk").on_click;
    ok.Clear();
    ok.Add(
        [this, &dialog] {
            tryContinue = true;
            dialog.SetActive(false);
        },
        &self_);
    dialog.Get<engine::Button>("btnCancel").on_click.Add([] { engine::app::Quit(); }, &self_);
    assetBundleUpdate = std::make_unique<AssetBundleUpdate>(engine::app::ServerAddress() + std::string(kBasePath),
                                                            engine::app::ContentFolder().string());
    // Comes last because RunUpdate dereferences assetBundleUpdate, a member so that it outlives
    // the routine.
    self_.StartRoutine(RunUpdate());
}

void HotUpdate::Update() {
    const int64_t speed = AssetBundleUpdate::figures.downloadSpeed;
    if (!speedText) speedText = self_.GetNode().Get<engine::Text>("pgsDownloader/txtSpeed");
    // At zero speed the line keeps its last text.
    if (speed == 0) return;
    engine::Node& line = speedText->GetNode();
    if (!line.ActiveSelf()) line.SetActive(true);
    speedText->SetText(Convert(speed));
}

// `value` alone picks the unit, and integer division drops the fraction: 1023 shows as 1023 b/s,
// 1536 as 1 k/s.
std::string HotUpdate::Convert(int64_t value) {
    const std::string received = UtilsExtend::NumShow(AssetBundleUpdate::figures.downloadSize);
    const std::string size = UtilsExtend::NumShow(AssetBundleUpdate::curDataSize);
    if (value < kKilo) return fmt::format("下载速率: ({}/{} )  {} b/s", received, size, value);
    if (value < kMega) return fmt::format("下载速率: ({}/{} )  {} k/s", received, size, value / kKilo);
    return fmt::format("下载速率: ({}/{} )  {} m/s", received, size, value / kMega);
}

engine::Routine HotUpdate::RunUpdate() {
    progressText = self_.GetNode().Get<engine::Text>("pgsDownloader/txtProgress");
    engine::Routine update = assetBundleUpdate->Start([this](const LoadingItem& progress) { OnProgress(progress); },
                                                      [] { engine::TheScenes().Load(kGameSceneIndex); },
                                                      [this](const std::string& error) { OnError(error); });
    co_await update;
}

void HotUpdate::OnProgress(const LoadingItem& progress) {
    // Index counts the items finished before this one, so the first of four reports 0 and fills
    // 0.25. Without the cast to double, integer division would give 0 until the last item.
    progressImage->SetFillAmount(static_cast<float>(static_cast<double>(progress.Index + 1) / progress.Length));
    progressText->SetText(fmt::format("{}/{}", progress.Index + 1, progress.Length));
}

void HotUpdate::OnError(const std::string& error) {
    engine::log::Info("{}", error);
    // Withdraws the consent of an earlier OK, or the next retry would not wait for the player.
    tryContinue = false;
    self_.GetNode().At("Dialog").SetActive(true);
    // Installed once, at the first error; it reads the flag anew at each call.
    if (!assetBundleUpdate->TryContinue) assetBundleUpdate->TryContinue = [this] { return tryContinue; };
}

}  // namespace ScriptAdapter
