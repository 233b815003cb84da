/*
 * Shows a placeholder advert over the game and reports its course through one callback. Show
 * builds the screen, Start reports Shown, and Update counts down on the clock until it reports
 * Completed. The button leads to Press, which reports Skipped if the advert is not yet complete,
 * and then to Close, which reports Closed and destroys the node.
 */
#include "engine/ads/advert_player.h"

#include <fmt/core.h>
#include "engine/base/clock.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine::ads {
namespace {

constexpr Color kBackdrop{0.05F, 0.04F, 0.03F, 1};
constexpr Color kFrame{0.13F, 0.11F, 0.09F, 1};
constexpr Color kGold{0.83F, 0.69F, 0.38F, 1};
constexpr Color kLight{0.95F, 0.9F, 0.77F, 1};

Text& AddText(Node& parent, const std::string& name, const Placement& placement, int size, Color color) {
    Text& text = parent.AddChild(name, placement).AddComponent<Text>();
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(Text::HAlign::Center, Text::VAlign::Middle);
    text.SetRaycastTarget(false);
    return text;
}

}  // namespace

AdvertPlayer& AdvertPlayer::Show(Report report, float seconds) {
    Node& screen = TheScenes().Persistent().AddChild("advert", Placement::Fill());
    // Stays inactive until the callback, end time and labels are set.
    screen.SetActive(false);
    // The backdrop takes every tap, so that nothing of the game under it can be touched.
    screen.AddComponent<Image>().SetColor(kBackdrop);
    AdvertPlayer& player = screen.AddComponent<AdvertPlayer>();
    player.report_ = std::move(report);
    player.end_ = TheClock().Seconds() + seconds;
    AddText(screen, "title", {.size_delta = {800, 80}}, 48, kGold).SetText("广告");
    player.countdown_ =
        &AddText(screen, "countdown", {.anchored_position = {0, -80}, .size_delta = {800, 48}}, 28, kLight);

    Node& button = screen.AddChild("button", {.anchor_min = {1, 1},
                                              .anchor_max = {1, 1},
                                              .pivot = {1, 1},
                                              .anchored_position = {-24, -24},
                                              .size_delta = {160, 64}});
    button.AddComponent<Image>().SetColor(kFrame);
    button.AddComponent<Button>().on_click.Add([&player] { player.Press(); }, &player);
    player.label_ = &AddText(button, "Text", Placement::Fill(), 28, kLight);
    player.label_->SetText("跳过");
    screen.SetActive(true);
    return player;
}

float AdvertPlayer::Remaining() const {
    // Clamped, since a frame may come after the end: 0.2 seconds late still gives 0.
    return complete_ ? 0 : static_cast<float>(std::max(0.0, end_ - TheClock().Seconds()));
}

void AdvertPlayer::Press() {
    // Further presses on a closed advert report nothing.
    if (closed_) return;
    if (!complete_) report_(Moment::Skipped);
    Close();
}

void AdvertPlayer::Start() {
    report_(Moment::Shown);
}

void AdvertPlayer::Update() {
    // An advert plays in real time, also while the game's own time stands still.
    const int left = static_cast<int>(std::ceil(Remaining()));
    // The seconds are rounded up: 0.3 left still shows 1, so the finished text waits for the real
    // end.
    if (countdown_) countdown_->SetText(left > 0 ? fmt::format("广告剩余 {} 秒", left) : "观看完毕");
    if (complete_ || TheClock().Seconds() < end_) return;
    // Set before the report, so that a listener asking Complete or Remaining already sees the end,
    // and later updates stop above.
    complete_ = true;
    if (label_) label_->SetText("关闭");
    report_(Moment::Completed);
}

void AdvertPlayer::Close() {
    // Set first, so that a press made from within the report cannot close the advert twice.
    closed_ = true;
    report_(Moment::Closed);
    GetNode().Destroy();
}

}  // namespace engine::ads
