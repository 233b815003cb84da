/*
 * Plays sprite sequences by counting fixed steps and runs actions attached to single frames.
 * FixedUpdate shows the current frame, runs its action, then advances, loops or stays on the last
 * frame. Every sprite goes through setSprite to the renderer or image that InitState chose.
 * SetClips drops all actions, so it must come before OnEvent and OnComplete. FadeShow adds such an
 * animator to its own node and uses the last frame's action to move the node and change the speed.
 */
#include "foundation/effects/src_animator.h"

#include "engine/assets/bundle.h"
#include "engine/base/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "foundation/random/random_values.h"

namespace {

constexpr const char* kNoFramesWarning = "frame img length is 0,so this event is happened now";
constexpr int kSlowestRate = 3;
/// Excluded.
constexpr int kFastestRate = 20;

const engine::ComponentType<SrcAnimator> kAnimator("SrcAnimator");
const engine::ComponentType<FadeShow> kFadeShow("FadeShow");

}  // namespace

bool EventFrame::Invoke() const {
    if (!a) {
        engine::log::Error("empty");
        // Counts as done, so FixedUpdate drops the record and the error is not logged on every
        // pass.
        return true;
    }
    a();
    return invokeDel;
}

void SrcAnimator::Configure(const engine::Fields& fields) {
    fields.Read("atlas", path);
    fields.Read("loop", loop);
}

void SrcAnimator::Awake() {
    InitState();
}

void SrcAnimator::InitState() {
    // The flag is set before the work because SetClips below calls InitState again; that inner
    // call must return at once.
    if (std::exchange(inited, true)) return;
    if (auto* sprite = GetNode().GetComponent<engine::SpriteRenderer>()) {
        render = *sprite;
    } else {
        image = GetNode().GetOrAddComponent<engine::Image>();
    }
    if (path.empty()) return;
    if (const auto atlas = engine::FindAsset<engine::Atlas>(path); atlas && !atlas->sprites.empty()) {
        SetClips(atlas->sprites, static_cast<int>(2 * atlas->sprites.size()), true);
    }
}

SrcAnimator& SrcAnimator::SetClips(std::vector<engine::SpritePtr> sprites, int rate, bool looping) {
    InitState();
    // A count of 0 is what FixedUpdate and OnEvent take as having no frames, so an empty list
    // stops the animation and still removes the old actions.
    clipsCount = 0;
    keyFramePool.clear();
    if (sprites.empty()) {
        clips.clear();
        return *this;
    }
    clips = std::move(sprites);
    clipsCount = static_cast<int>(clips.size());
    setSprite(clips.front());
    speed = rate != 0 ? kStepsPerSecond / static_cast<float>(rate) : static_cast<float>(2 * clipsCount);
    loop = looping;
    // Frame 0 already shows, but its action waits until FixedUpdate reaches it after the first
    // period.
    curFrame = 0;
    return *this;
}

SrcAnimator& SrcAnimator::SetSpeed(float secFrame) {
    // Converts frames a second into steps a frame: 10 becomes 5. Zero gives an infinite period,
    // which holds the current frame.
    speed = kStepsPerSecond / secFrame;
    return *this;
}

SrcAnimator& SrcAnimator::Loop(bool on) {
    loop = on;
    return *this;
}

SrcAnimator& SrcAnimator::SetPath(std::string atlasPath) {
    path = std::move(atlasPath);
    return *this;
}

void SrcAnimator::OnEvent(int frameCnt, std::function<void()> a, bool endDel) {
    if (clipsCount == 0) {
        engine::log::Warning("{}", kNoFramesWarning);
        if (a) a();
        return;
    }
    // The old record leaves the map before its action runs. Anything that action attaches to the
    // same frame is replaced by the new record.
    if (const auto found = keyFramePool.extract(frameCnt)) found.mapped()->Invoke();
    keyFramePool[frameCnt] = std::make_shared<const EventFrame>(EventFrame::Get(std::move(a), endDel));
}

void SrcAnimator::OnComplete(std::function<void()> a, bool endDel) {
    // The index is fixed now: with 8 clips it is 7. Without clips, OnEvent runs the action at
    // once.
    OnEvent(clipsCount - 1, std::move(a), endDel);
}

SrcAnimator& SrcAnimator::setNativeSize(float rate) {
    return setNativeSize(engine::Vec2{rate, rate});
}

SrcAnimator& SrcAnimator::setNativeSize(engine::Vec2 size) {
    // This may be called before Awake, and the image is not known until InitState has run.
    InitState();
    if (image) image->SetNativeSize();
    GetNode().SetScale(size);
    return *this;
}

void SrcAnimator::setSprite(const engine::SpritePtr& sprite) {
    // Remembered even when nothing can draw it yet, so that OnBecameVisible can show it.
    due = sprite;
    if (image) image->SetSprite(sprite);
    if (render) render->SetSprite(sprite);
}

void SrcAnimator::OnBecameVisible() {
    unseen = false;
    if (due) setSprite(due);
}

void SrcAnimator::FixedUpdate() {
    if (clipsCount == 0) return;
    // Whole steps are counted from 0 each time, so a period of 3.125 shows a frame on every fourth
    // step.
    if (++timeLine < speed) return;
    timeLine = 0;
    // Kept apart because the action may call SetClips, which resets `curFrame`.
    const int shown = curFrame;
    if (unseen) {
        due = clips[shown];
    } else {
        setSprite(clips[shown]);
    }
    if (const auto found = keyFramePool.find(shown); found != keyFramePool.end()) {
        // The action may set new clips or actions, so only the very same record is removed.
        const std::shared_ptr<const EventFrame> frame = found->second;
        // The local shared pointer keeps the record alive while its action runs, even if that
        // action clears the pool.
        if (frame->Invoke()) {
            const auto again = keyFramePool.find(shown);
            if (again != keyFramePool.end() && again->second == frame) keyFramePool.erase(again);
        }
    }
    // Without looping the last frame is shown again each period, so an action kept on it repeats
    // as well.
    if (curFrame < clipsCount - 1) {
        ++curFrame;
    } else if (loop) {
        curFrame = 0;
    }
}

void FadeShow::Configure(const engine::Fields& fields) {
    fields.Read("atlas", atlas);
}

void FadeShow::Awake() {
    // Must come first, as SetClips does nothing without an animator.
    anima = GetNode().AddComponent<SrcAnimator>();
    if (atlas.empty()) return;
    if (const auto found = engine::FindAsset<engine::Atlas>(atlas); found && !found->sprites.empty()) {
        SetClips(found->sprites);
    }
}

void FadeShow::SetClips(std::vector<engine::SpritePtr> clips) {
    if (!anima) return;
    anima->SetClips(std::move(clips), UtilsExtend::RandomRange(kSlowestRate, kFastestRate), true);
    // Attached after SetClips, which would remove it, and kept after running so that each pass
    // ends in a jump.
    anima->OnComplete([this] { Jump(); }, false);
}

void FadeShow::Jump() {
    // The design size, in which local positions are: a window's pixels would land past its edges or short of them.
    const int half_width = static_cast<int>(engine::kDesignSize.x) / 2;
    const int half_height = static_cast<int>(engine::kDesignSize.y) / 2;
    // The upper bound is excluded: a design width of 1000 would give -500 to 499.
    const int x = UtilsExtend::RandomRange(-half_width, half_width);
    const int y = UtilsExtend::RandomRange(-half_height, half_height);
    GetNode().SetLocalPosition({static_cast<float>(x), static_cast<float>(y)});
    // A new rate of 3 to 19 frames a second. Jump runs only from the animator's own action, so
    // `anima` is set here.
    anima->SetSpeed(static_cast<float>(UtilsExtend::RandomRange(kSlowestRate, kFastestRate)));
}
