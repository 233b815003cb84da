#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// The listeners of one named event. A listener is held once, however often it is added; it is told apart by the
/// id that adding it gave.
class EmEvent {
public:
    using Id = uint64_t;

    /// Adds `action` under `id`, unless `id` is held already.
    void AddListener(Id id, std::function<void()> action);
    void RemoveListener(Id id);
    void ClearListener() { _allListener.clear(); }
    /// Runs the listeners in the order they were added. A listener that throws ends the call, and the error passes on.
    /// Adding or removing listeners of this event from inside the call waits for the next call.
    void Invoke();

private:
    std::vector<std::pair<Id, std::function<void()>>> _allListener;
};

/// A bus of named events; the predefined ones go by their names too, so `LevelUp` and "LevelUp" are one event.
/// Main thread only.
class EventManager {
public:
    enum class EType : int32_t {
        ZeroTime_Out = 0,
        AttributeChange = 1,
        BulletinChange = 2,
        DrugChange = 3,
        NewChat = 4,
        NewMail_Received = 5,
        Mail_StateChanged = 6,
        LevelUp = 7,
        InstanceMapChange = 8,
        ItemChangeChange = 9,
    };

    static EventManager& Singleton();
    /// The name of a predefined event; empty for a value that is none.
    static std::string_view Name(EType type);

    void Add(std::string_view name, EmEvent::Id id, std::function<void()> listener);
    void Remove(std::string_view name, EmEvent::Id id);
    void Clear(std::string_view name);
    void Invoke(std::string_view name);
    void Add(EType type, EmEvent::Id id, std::function<void()> listener) { Add(Name(type), id, std::move(listener)); }
    void Remove(EType type, EmEvent::Id id) { Remove(Name(type), id); }
    void Clear(EType type) { Clear(Name(type)); }
    void Invoke(EType type) { Invoke(Name(type)); }

private:
    EventManager();
    EmEvent& Event(std::string_view name);

    std::map<std::string, EmEvent, std::less<>> _eventDict;
};
