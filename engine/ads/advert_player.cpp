#include "engine/ads/advert_player.h"

#include "engine/base/clock.h"
#include "engine/input/triggers.h"
#include "engine/scene/world.h"

namespace engine::ads {

AdvertPlayer& AdvertPlayer::Show(Report report, float seconds) {
    Node& screen = TheScenes().Persistent().AddChild("advert", Placement::Fill());
    screen.SetActive(false);
    AdvertPlayer& player = screen.AddComponent<AdvertPlayer>();
    player.report_ = std::move(report);
    player.end_ = TheClock().Seconds() + seconds;
    Node& button = screen.AddChild("button", {.anchor_min = {1, 1},
                                              .anchor_max = {1, 1},
                                              .pivot = {1, 1},
                                              .anchored_position = {-24, -24},
                                              .size_delta = {160, 64}});
    button.AddComponent<PointerTrigger>().clicked.Add([&player](const PointerEvent&) { player.Press(); }, &player);
    screen.SetActive(true);
    return player;
}

float AdvertPlayer::Remaining() const {
    return complete_ ? 0 : static_cast<float>(std::max(0.0, end_ - TheClock().Seconds()));
}

void AdvertPlayer::Press() {
    if (closed_) return;
    if (!complete_) report_(Moment::Skipped);
    Close();
}

void AdvertPlayer::Start() {
    report_(Moment::Shown);
}

void AdvertPlayer::Update() {
    // An advert plays in real time, also while the game's own time stands still.
    if (complete_ || TheClock().Seconds() < end_) return;
    complete_ = true;
    report_(Moment::Completed);
}

void AdvertPlayer::Close() {
    closed_ = true;
    report_(Moment::Closed);
    GetNode().Destroy();
}

}  // namespace engine::ads
