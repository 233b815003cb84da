#pragma once

#include <utility>

/// Collection operations as script code calls them, on maps and queues of script objects: each says by its result
/// whether it found what it looked for, and never throws for a missing key or an empty queue.
namespace engine::script::RUtils {

/// Takes the entry out. `value` is the entry's value, or a default one when there was none.
template <typename Map>
bool Remove(Map& map, const typename Map::key_type& key, typename Map::mapped_type& value) {
    const auto found = map.find(key);
    if (found == map.end()) {
        value = typename Map::mapped_type();
        return false;
    }
    value = std::move(found->second);
    map.erase(found);
    return true;
}

/// False, and the map as it was, when the key is there already.
template <typename Map>
bool TryAdd(Map& map, const typename Map::key_type& key, typename Map::mapped_type value) {
    return map.try_emplace(key, std::move(value)).second;
}

/// Takes the head into `item`; false, and a default `item`, when the queue is empty.
template <typename Queue>
bool TryDequeue(Queue& queue, typename Queue::value_type& item) {
    if (queue.empty()) {
        item = typename Queue::value_type();
        return false;
    }
    item = std::move(queue.front());
    queue.pop();
    return true;
}

/// The head into `item`, left in the queue; false, and a default `item`, when the queue is empty.
template <typename Queue>
bool TryPeek(const Queue& queue, typename Queue::value_type& item) {
    if (queue.empty()) {
        item = typename Queue::value_type();
        return false;
    }
    item = queue.front();
    return true;
}

}  // namespace engine::script::RUtils
