#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/base/handle.h"

namespace engine {

class Wait;

/// A step-wise routine: a coroutine that runs once it is started or awaited, and goes on at most once a frame.
///
/// Take parameters by value, and never make a capturing lambda a routine: both references and captures are gone
/// after the first wait. Name anything with a destructor before the `co_await` that uses it; GCC 12 destroys some
/// temporaries of such an expression twice.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        /// The promise of the routine that was started. It knows where the whole chain stands.
        promise_type* outermost = this;
        std::coroutine_handle<> innermost;
        const Wait* wait = nullptr;

        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr failure;

        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(Frame frame) noexcept { return frame.promise().caller; }
        };

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine();

    bool Done() const { return frame_.done(); }
    /// Runs on to the next wait, unless the present one is not over. Throws what the routine throws.
    void Step();

    // Awaiting a routine runs it to its end, and passes on its exception.
    bool await_ready() const { return false; }
    std::coroutine_handle<> await_suspend(Frame caller);
    void await_resume() const;

private:
    explicit Routine(Frame frame) : frame_(frame) { frame.promise().innermost = frame; }

    Frame frame_;
};

/// What a routine can `co_await`. It lasts at least until the next frame.
class Wait {
public:
    virtual bool Over() const = 0;

    bool await_ready() const { return false; }
    void await_suspend(Routine::Frame frame) const;
    void await_resume() const {}

protected:
    ~Wait() = default;
};

class NextFrame final : public Wait {
public:
    bool Over() const override { return true; }
};

/// Counts game time, which stands still in the background.
class WaitSeconds final : public Wait {
public:
    explicit WaitSeconds(double seconds);
    bool Over() const override;

private:
    double end_;
};

/// `co_await WaitUntil([&] { return request.Done(); });` Capture by reference: the routine's locals stay.
template <typename Condition>
class WaitUntil final : public Wait {
public:
    explicit WaitUntil(Condition condition) : condition_(std::move(condition)) {}
    bool Over() const override { return condition_(); }

private:
    Condition condition_;
};

/// A started routine. Dropping the handle lets the routine run on.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(Lifetime& run) : run_(run) {}

    bool Running() const { return static_cast<bool>(run_); }
    /// Harmless when the routine has ended. A routine that stops itself runs on to its next wait.
    void Stop() const {
        if (run_) run_->Renew();
    }

private:
    Handle<Lifetime> run_;
};

/// Runs the first step inside this call. The routine dies with its owner; an exception ends it and is logged.
RoutineHandle StartRoutine(Routine routine, Owner owner = {});

}  // namespace engine
