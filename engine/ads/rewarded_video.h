#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>

/// The second advert network: rewarded videos by placement. It calls every listener on a thread of its own, and shows
/// its adverts over the game as the first network does.
namespace engine::ads::video {

class RewardVideoADListener {
public:
    virtual ~RewardVideoADListener() = default;
    virtual void OnADLoad() {}
    virtual void OnVideoCached() {}
    virtual void OnADShow() {}
    virtual void OnADExpose() {}
    virtual void OnReward(const std::map<std::string, std::string>& /*data*/) {}
    virtual void OnADClick() {}
    virtual void OnVideoComplete() {}
    virtual void OnADClose() {}
    virtual void OnError(int /*code*/, const std::string& /*message*/) {}
};

/// Error codes of OnError.
constexpr int kNotInitialised = 5004;
constexpr int kNoPlacement = 5002;

class RewardVideoAD : public std::enable_shared_from_this<RewardVideoAD> {
public:
    explicit RewardVideoAD(std::string placement_id) : placement_id_(std::move(placement_id)) {}

    void SetListener(std::shared_ptr<RewardVideoADListener> listener) { listener_ = std::move(listener); }
    void SetVideoMuted(bool muted) { muted_ = muted; }
    bool VideoMuted() const { return muted_; }
    /// Reports OnADLoad and OnVideoCached, or OnError.
    void LoadAD();
    /// From any thread; the advert appears when the next frame begins. Does nothing unless loaded, or a second time.
    void ShowAD();

private:
    std::string placement_id_;
    std::shared_ptr<RewardVideoADListener> listener_;
    std::atomic<bool> muted_ = false;
    std::atomic<bool> loaded_ = false;
    std::atomic<bool> shown_ = false;
};

void Init(const std::string& app_id);
/// Blocks until the network's thread has run all it was given.
void DrainEvents();

}  // namespace engine::ads::video
