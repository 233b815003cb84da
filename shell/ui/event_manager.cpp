/*
 * Maps event names to listener lists. Each public call goes through Event, which finds or creates
 * the list for a name, and the calls by EType first turn the value into its name.
 */
#include "shell/ui/event_manager.h"

#include <algorithm>
#include <array>

#include "engine/base/log.h"

namespace {

// The position is the EType value, so both lists must keep the same order: index 7 is "LevelUp".
constexpr std::array<std::string_view, 10> kNames{
    "ZeroTime_Out",     "AttributeChange",   "BulletinChange", "DrugChange",        "NewChat",
    "NewMail_Received", "Mail_StateChanged", "LevelUp",        "InstanceMapChange", "ItemChangeChange"};

}  // namespace

void EmEvent::AddListener(Id id, std::function<void()> action) {
    // For an id already held, the first action stays and the new one is dropped.
    if (std::ranges::any_of(_allListener, [id](const auto& listener) { return listener.first == id; })) return;
    _allListener.emplace_back(id, std::move(action));
}

void EmEvent::RemoveListener(Id id) {
    std::erase_if(_allListener, [id](const auto& listener) { return listener.first == id; });
}

void EmEvent::Invoke() {
    // A copy, so that a listener may change the list without upsetting this walk.
    const auto listeners = _allListener;
    for (const auto& [id, action] : listeners) {
        // Calling an empty std::function would throw, so it is skipped.
        if (action) action();
    }
}

EventManager::EventManager() {
    for (const std::string_view name : kNames) _eventDict.try_emplace(std::string(name));
    engine::log::Info("init event manager");
}

EventManager& EventManager::Singleton() {
    static EventManager singleton;
    return singleton;
}

std::string_view EventManager::Name(EType type) {
    // A negative value becomes a huge index here and so fails the range check too.
    const auto index = static_cast<size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view();
}

// Even removing from or invoking an unknown name creates its entry. Map references stay valid when
// a listener adds other events.
EmEvent& EventManager::Event(std::string_view name) {
    auto found = _eventDict.find(name);
    if (found == _eventDict.end()) found = _eventDict.try_emplace(std::string(name)).first;
    return found->second;
}

void EventManager::Add(std::string_view name, EmEvent::Id id, std::function<void()> listener) {
    Event(name).AddListener(id, std::move(listener));
}

void EventManager::Remove(std::string_view name, EmEvent::Id id) {
    Event(name).RemoveListener(id);
}

void EventManager::Clear(std::string_view name) {
    Event(name).ClearListener();
}

void EventManager::Invoke(std::string_view name) {
    Event(name).Invoke();
}
