#include "shell/ui/small_widgets.h"

#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/tween/graphic_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "shell/ui/screen_helpers.h"
#include "shell/ui/ui_manager.h"

void ProgressBarInvoker::Bind() {
    if (!valeOfText) valeOfText = Utils::Find<engine::Text>(GetNode(), "value");
    if (!barOfProgress) barOfProgress = GetNode().GetComponent<engine::Scrollbar>();
}

void ProgressBarInvoker::SetSize(float size) {
    Bind();
    if (barOfProgress) barOfProgress->SetSize(size);
}

void ProgressBarInvoker::SetLine(const std::string& line) {
    Bind();
    if (valeOfText) valeOfText->SetText(line);
}

engine::Tween ProgressBarInvoker::Show(const std::string& line, float size, float delta, std::function<void()> end) {
    SetLine(line);
    lastAnimtion.Kill();
    lastAnimtion = {};
    if (delta == 0 || !barOfProgress) {
        SetSize(size);
        if (end) end();
        return lastAnimtion;
    }
    engine::Handle<engine::Scrollbar> bar = barOfProgress;
    lastAnimtion = engine::tween::Value(*barOfProgress, barOfProgress->Size(), size, delta, [bar](float value) {
                       if (bar) bar->SetSize(value);
                   }).SetEase(engine::Ease::Linear);
    if (end) UIManager::NewTask(std::trunc(delta) * 1000, std::move(end));
    return lastAnimtion;
}

void ToggleChange_BottomUI::Configure(const engine::Fields& fields) {
    fields.Read("object", Object);
}

void ToggleChange_BottomUI::Awake() {
    if (auto* toggle = GetNode().GetComponent<engine::Toggle>()) {
        engine::Handle<ToggleChange_BottomUI> self(*this);
        toggle->on_value_changed.Add(
            [self](bool isOn) {
                if (self && self->Object) self->Object->SetActive(isOn);
            },
            *this);
    }
}

void ToggleTextChange::Configure(const engine::Fields& fields) {
    fields.Read("on", on);
    fields.Read("off", off);
    fields.Read("text", text);
}

void ToggleTextChange::Awake() {
    if (auto* toggle = GetNode().GetComponent<engine::Toggle>()) {
        engine::Handle<ToggleTextChange> self(*this);
        toggle->on_value_changed.Add(
            [self](bool isOn) {
                if (self && self->text) self->text->SetColor(isOn ? self->on : self->off);
            },
            *this);
    }
}

void FadeHelper::Awake() {
    img = GetNode().GetComponent<engine::Image>();
    instance = this;
}

void FadeHelper::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void FadeHelper::FadeOut(std::function<void()> a) {
    if (!img) return;
    engine::Handle<FadeHelper> self(*this);
    engine::tween::Fade(*img, 0, kSeconds).SetEase(engine::Ease::Linear).OnComplete([self, a = std::move(a)] {
        if (self) self->GetNode().SetActive(false);
        if (a) a();
    });
}

void FadeHelper::FadeIn(std::function<void()> a) {
    if (!img) return;
    GetNode().SetActive(true);
    engine::tween::Fade(*img, 1, kSeconds).SetEase(engine::Ease::Linear).OnComplete(std::move(a));
}

namespace {
const engine::ComponentType<ProgressBarInvoker> kProgress("ProgressBarInvoker");
const engine::ComponentType<ToggleChange_BottomUI> kBottom("ToggleChange_BottomUI");
const engine::ComponentType<ToggleTextChange> kTextChange("ToggleTextChange");
const engine::ComponentType<FadeHelper> kFade("FadeHelper");
}  // namespace
