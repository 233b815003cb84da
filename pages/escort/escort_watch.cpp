#include "pages/escort/escort_watch.h"

#include <optional>

#include "core/player/player_links.h"
#include "foundation/tasks/task_helper.h"
#include "foundation/time/calendar.h"
#include "pages/escort/escort_rules.h"
#include "pages/tips.h"

namespace Pages::Escort::Watch {

namespace {

TaskHelper::Cell task;
/// The escort asked about last, and when, in seconds of real time since the start.
Wagon asked;
int64_t askedStart = 0;
std::optional<float> askedAt;

void Ask(const Running& running) {
    const float now = UtilsExtend::AppRunTimeSec();
    if (asked == running.wagon && askedStart == running.startSec && askedAt &&
        now - *askedAt < static_cast<float>(kAskAgainSeconds)) {
        return;
    }
    asked = running.wagon;
    askedStart = running.startSec;
    askedAt = now;
    auto* service = Player::PlayerLinks::service;
    if (!service) return;
    service->GetNowSec([wagon = running.wagon, start = running.startSec](int64_t serverSec) {
        // The record may have changed while the question was out: the answer counts only for this very escort, once.
        auto rewards = Finish(DataBase::GetRoleData(), wagon, start, serverSec);
        if (!rewards) return;
        Tips::ShowItems(*rewards, kDoneTitle);
        Finished()();
    });
}

void Check(TaskHelper::GameTaskCell& cell) {
    const auto running = FindRunning(DataBase::GetRoleData());
    if (!running) {
        cell.Cancel();
        asked = nullptr;
        askedAt.reset();
        return;
    }
    const int64_t now = UtilsExtend::CurTimeOfSeconds();
    if (now < running->EndSec()) Countdown()(Pages::Escort::Countdown(*running, now));
    // A device's clock set back before the start the service stamped cannot tell the end: the service is asked, as
    // it is once the end has come.
    if (now >= running->EndSec() || ClockSetBack(*running, now)) Ask(*running);
}

}  // namespace

void StartBiaoCheCheck() {
    // One check at a time: a new one takes the place of the one before, and the question already out stays.
    if (task) task->Cancel();
    task = nullptr;
    if (!FindRunning(DataBase::GetRoleData())) return;
    task = TaskHelper::NewRoundTask(kPeriodMills, Check);
}

bool Checking() {
    return task && !task->end;
}

engine::Event<std::string_view>& Countdown() {
    static engine::Event<std::string_view> event;
    return event;
}

engine::Event<>& Finished() {
    static engine::Event<> event;
    return event;
}

}  // namespace Pages::Escort::Watch
