#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

/// One action on a frame of an animation.
struct EventFrame {
    std::function<void()> a;
    /// Removed once it has run.
    bool invokeDel = false;

    static EventFrame Get(std::function<void()> a, bool del) { return {std::move(a), del}; }
    /// Runs the action; true when it is to be removed. An empty action is logged and removed.
    bool Invoke() const;
};

/// Plays a sequence of sprites on its node, counting fixed steps: 50 a second. A node of the world, one with a
/// SpriteRenderer, plays on that; any other is a control of the screen and plays on its image, which is added when it
/// has none. Every setter returns the animator, so calls chain. Frame actions are attached after SetClips, which
/// removes them all.
class SrcAnimator final : public engine::Component {
public:
    static constexpr float kStepsPerSecond = 50;

    /// `speed` is in frames a second, 0 for two whole passes a second; the first frame shows at once. No sprites
    /// leave the animator without frames, showing what it showed last.
    SrcAnimator& SetClips(std::vector<engine::SpritePtr> clips, int speed, bool loop);
    /// Frames a second.
    SrcAnimator& SetSpeed(float secFrame);
    SrcAnimator& Loop(bool on);
    /// An atlas whose sprites play, looping, once the animator first wakes; too late after that.
    SrcAnimator& SetPath(std::string atlasPath);

    /// Runs `a` when frame `frameCnt` shows; without frames, at once. An action already on that frame runs now and
    /// makes way.
    void OnEvent(int frameCnt, std::function<void()> a, bool endDel);
    /// On the last frame.
    void OnComplete(std::function<void()> a, bool endDel);

    /// The node takes the sprite's native size and the scale `rate`: a sprite of the world has that size already.
    SrcAnimator& setNativeSize(float rate);
    SrcAnimator& setNativeSize(engine::Vec2 size);
    void setSprite(const engine::SpritePtr& sprite);

    /// Chooses what shows the frames, the sprite renderer or the image; once.
    void InitState();

    int CurrentFrame() const { return curFrame; }
    int ClipsCount() const { return clipsCount; }
    float Period() const { return speed; }
    bool Looping() const { return loop; }
    const std::string& Path() const { return path; }

private:
    /// `<SrcAnimator atlas="effect_p/fire" loop="true"/>`
    void Configure(const engine::Fields& fields) override;
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override { keyFramePool.clear(); }
    /// Off the screen the frames go on counting and their actions run, but the image is left as it is, so that a
    /// glow scrolled out of a list costs no drawing; the frame due shows once it comes back.
    void OnBecameInvisible() override { unseen = true; }
    void OnBecameVisible() override;

    engine::Handle<engine::Image> image;
    engine::Handle<engine::SpriteRenderer> render;
    std::vector<engine::SpritePtr> clips;
    int clipsCount = 0;
    bool loop = true;
    /// Fixed steps a frame.
    float speed = 0;
    std::string path;
    std::map<int, std::shared_ptr<const EventFrame>> keyFramePool;
    bool inited = false;
    int curFrame = 0;
    float timeLine = 0;
    bool unseen = false;
    /// The sprite that shows, or would show were the node on the screen.
    engine::SpritePtr due;
};

/// A looping animation that jumps to a random place on the screen at the end of every pass, at a random speed.
class FadeShow final : public engine::Component {
public:
    void SetClips(std::vector<engine::SpritePtr> clips);

private:
    /// `<FadeShow atlas="effect_p/butterfly"/>`: sprites to play from the start, as SetClips would.
    void Configure(const engine::Fields& fields) override;
    void Awake() override;
    void Jump();

    engine::Handle<SrcAnimator> anima;
    std::string atlas;
};
