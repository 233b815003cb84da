#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "engine/scene/routine.h"
#include "shell/update/update_manifest.h"

namespace ScriptAdapter {

/// Works on `arg`, reports its outcome through `result` at most once, and ends.
template <typename TA, typename TR>
using OnHandle = std::function<engine::Routine(TA arg, std::function<void(TR result)> result)>;

/// A queue of items run one after the other, with a report after each and a completion after the last.
template <typename TA, typename TR>
class ILoading {
public:
    using UpdateAction = std::function<void(const TA& value, const TR& result, const LoadingItem& progress)>;
    using CompleteAction = std::function<void()>;
    /// Gets the number of items that were still waiting.
    using CancelAction = std::function<void(int64_t waiting)>;

    virtual ~ILoading() = default;

    virtual const UpdateAction& OnUpdate() const = 0;
    virtual void OnUpdate(UpdateAction action) = 0;
    virtual const CompleteAction& OnComplete() const = 0;
    virtual void OnComplete(CompleteAction action) = 0;
    virtual const CancelAction& OnCancel() const = 0;
    virtual void OnCancel(CancelAction action) = 0;
    virtual void Start() = 0;
    /// Runs the queue. The loader must outlive the routine.
    virtual engine::Routine Handle() = 0;
    virtual void Cancel() = 0;
};

/// Each item with a routine of its own.
template <typename TA, typename TR>
class CustomLoading final : public ILoading<TA, TR> {
public:
    using typename ILoading<TA, TR>::UpdateAction;
    using typename ILoading<TA, TR>::CompleteAction;
    using typename ILoading<TA, TR>::CancelAction;

    struct QueueItem {
        TA value;
        /// An item without one takes a frame and has no result.
        ScriptAdapter::OnHandle<TA, TR> OnHandle;
        std::function<int64_t()> Counter;
    };

    void AddItem(TA value, OnHandle<TA, TR> routine, std::function<int64_t()> counter) {
        mQueue.push_back({std::move(value), std::move(routine), std::move(counter)});
    }

    const UpdateAction& OnUpdate() const override { return onUpdate_; }
    void OnUpdate(UpdateAction action) override { onUpdate_ = std::move(action); }
    const CompleteAction& OnComplete() const override { return onComplete_; }
    void OnComplete(CompleteAction action) override { onComplete_ = std::move(action); }
    const CancelAction& OnCancel() const override { return onCancel_; }
    void OnCancel(CancelAction action) override { onCancel_ = std::move(action); }

    void Start() override {}

    /// Items added during the run are handled too, but then the run ends without completion.
    engine::Routine Handle() override {
        const auto expected = static_cast<int32_t>(mQueue.size());
        int32_t finished = 0;
        LoadingItem progress{.Length = expected};
        for (const QueueItem& item : mQueue) progress.TotalRate += item.Counter ? item.Counter() : 0;

        while (!mQueue.empty()) {
            QueueItem item = std::move(mQueue.front());
            mQueue.pop_front();
            std::optional<TR> result;
            if (item.OnHandle) {
                engine::Routine routine =
                    item.OnHandle(item.value, [&result](TR outcome) { result = std::move(outcome); });
                co_await routine;
            } else {
                co_await engine::NextFrame();
            }
            progress.Rate = item.Counter ? item.Counter() : 0;
            if (onUpdate_) onUpdate_(item.value, result.value_or(TR()), progress);
            progress.Index = ++finished;
        }
        if (progress.Index == expected && onComplete_) onComplete_();
    }

    /// The item under way finishes, unreported.
    void Cancel() override {
        onComplete_ = nullptr;
        onUpdate_ = nullptr;
        if (onCancel_) onCancel_(static_cast<int64_t>(mQueue.size()));
        mQueue.clear();
        onCancel_ = nullptr;
    }

private:
    UpdateAction onUpdate_;
    CompleteAction onComplete_;
    CancelAction onCancel_;
    std::deque<QueueItem> mQueue;
};

/// All items with one routine, taken as each item is added.
template <typename TA, typename TR>
class FixedLoading final : public ILoading<TA, TR> {
public:
    using typename ILoading<TA, TR>::UpdateAction;
    using typename ILoading<TA, TR>::CompleteAction;
    using typename ILoading<TA, TR>::CancelAction;

    const ScriptAdapter::OnHandle<TA, TR>& OnHandle() const { return onHandle_; }
    void OnHandle(ScriptAdapter::OnHandle<TA, TR> routine) { onHandle_ = std::move(routine); }

    void AddItem(TA value, std::function<int64_t()> rate) {
        mCustomLoading.AddItem(std::move(value), onHandle_, std::move(rate));
    }

    const UpdateAction& OnUpdate() const override { return mCustomLoading.OnUpdate(); }
    void OnUpdate(UpdateAction action) override { mCustomLoading.OnUpdate(std::move(action)); }
    const CompleteAction& OnComplete() const override { return mCustomLoading.OnComplete(); }
    void OnComplete(CompleteAction action) override { mCustomLoading.OnComplete(std::move(action)); }
    const CancelAction& OnCancel() const override { return mCustomLoading.OnCancel(); }
    void OnCancel(CancelAction action) override { mCustomLoading.OnCancel(std::move(action)); }
    void Start() override { mCustomLoading.Start(); }
    engine::Routine Handle() override {
        engine::Routine run = mCustomLoading.Handle();
        co_await run;
    }
    void Cancel() override { mCustomLoading.Cancel(); }

private:
    ScriptAdapter::OnHandle<TA, TR> onHandle_;
    CustomLoading<TA, TR> mCustomLoading;
};

}  // namespace ScriptAdapter
