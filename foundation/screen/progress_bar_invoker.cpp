/*
 * Drives a scrollbar and its text, either at once or by a tween. Each public call reaches Bind
 * before it uses the handles, so the component also works before its Start has run. Show keeps the
 * running tween in `lastAnimtion` so that the next Show can stop it, while the end action runs as
 * a separate timed task.
 */
#include "foundation/screen/progress_bar_invoker.h"

#include <cmath>
#include <utility>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "foundation/screen/scroll_tweens.h"
#include "foundation/tasks/task_helper.h"

namespace {

const engine::ComponentType<ProgressBarInvoker> kType("ProgressBarInvoker");

constexpr const char* kValuePath = "value";

}  // namespace

void ProgressBarInvoker::Bind() {
    // The flag is set before the lookups, so they are tried once: a text or scrollbar added later
    // is not picked up.
    if (std::exchange(init, true)) return;
    if (engine::Node* value = GetNode().Find(kValuePath)) {
        valeOfText = value->GetComponent<engine::Text>();
    } else {
        engine::log::Error("{} of parent {} not found in root,please check for child Path", kValuePath,
                           GetNode().Name());
    }
    barOfProgress = GetNode().GetComponent<engine::Scrollbar>();
}

void ProgressBarInvoker::SetSize(float size) {
    Bind();
    if (!barOfProgress) return;
    engine::Image* fill =
        barOfProgress->HandleNode() ? barOfProgress->HandleNode()->GetComponent<engine::Image>() : nullptr;
    if (fill && fill->GetType() == engine::Image::Type::Filled) {
        // The handle stays at full size so that the fill amount alone shows the value.
        barOfProgress->SetSize(1);
        fill->SetFillAmount(size);
    } else {
        barOfProgress->SetSize(size);
    }
}

void ProgressBarInvoker::SetLine(const std::string& line) {
    Bind();
    if (valeOfText) valeOfText->SetText(line);
}

engine::Tween ProgressBarInvoker::Show(const std::string& line, float size, float delta, std::function<void()> end) {
    SetLine(line);
    // The old move has to stop first, or two tweens would write the size in turn. The cleared
    // member is also the empty tween that the immediate branch returns.
    lastAnimtion.Kill();
    lastAnimtion = {};
    if (delta == 0 || !barOfProgress) {
        SetSize(size);
        if (end) end();
        return lastAnimtion;
    }
    lastAnimtion = UtilsExtend::SizeTo(*barOfProgress, size, delta).SetEase(engine::Ease::Linear);
    // A `delta` of 2.7 waits 2000 milliseconds. The default of 0.2 waits 0, so `end` runs in the
    // first task pass that follows and not with the tween's last step.
    if (end) TaskHelper::NewTask(std::trunc(delta) * 1000, std::move(end));
    return lastAnimtion;
}
