#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace engine {

/// Something that a Handle or an Owner can watch. Main thread only.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

protected:
    /// Empties every handle made so far. Handles made afterwards work.
    void Renew() { ++*generation_; }
    /// Empties every handle, present and future, though the memory is still there.
    void Retire() {
        Renew();
        retired_ = true;
    }

private:
    friend class Owner;

    /// A counter that outlives the object and later serves another.
    uint64_t* generation_;
    bool retired_ = false;
};

/// One use of a pooled thing. Delayed work takes it as its Owner, and the pool ends it on reuse.
class Lifetime final : public Object {
public:
    /// Ends the current life, and with it all that it owns, and begins the next.
    using Object::Renew;
};

/// Whom a piece of delayed work belongs to. The default is nobody, and nobody never ends.
class Owner {
public:
    Owner() = default;
    Owner(const Object& object)
        : counter_(object.generation_), generation_(*object.generation_ - (object.retired_ ? 1 : 0)) {}
    Owner(const Object* object) : Owner(object ? Owner(*object) : Owner()) {}

    /// True once the object was destroyed or renewed.
    bool Ended() const { return counter_ && *counter_ != generation_; }

private:
    const uint64_t* counter_ = nullptr;
    uint64_t generation_ = 0;
};

/// Throws std::logic_error.
[[noreturn]] void ThrowEmptyHandle();

/// A pointer that becomes null when its target is destroyed. Whatever outlives a call holds one of these.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target), owner_(target) {}
    Handle(T& target) : Handle(&target) {}
    template <typename Derived>
    requires std::convertible_to<Derived*, T*> Handle(const Handle<Derived>& other) : Handle(other.Get()) {}

    /// Null when there is no target, or it is gone.
    T* Get() const { return owner_.Ended() ? nullptr : target_; }
    explicit operator bool() const { return Get() != nullptr; }

    /// Both throw when the handle is empty.
    T& operator*() const {
        if (!Get()) ThrowEmptyHandle();
        return *target_;
    }
    T* operator->() const { return &**this; }

    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return !Get(); }

private:
    T* target_ = nullptr;
    Owner owner_;
};

}  // namespace engine
