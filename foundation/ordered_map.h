#pragma once

#include <initializer_list>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

/// A hash map that walks its entries in the order in which they were added: the one map for everything whose order
/// is stored or shown. References and iterators stay valid until their own entry is removed.
template <typename Key, typename Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<const Key, Value>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) { AddAll(entries); }
    OrderedMap(const OrderedMap& other) { AddAll(other); }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap other) noexcept {
        entries_.swap(other.entries_);
        index_.swap(other.index_);
        return *this;
    }
    ~OrderedMap() = default;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool contains(const Key& key) const { return index_.contains(key); }
    void reserve(size_t count) { index_.reserve(count); }

    /// The value under `key`; null when there is none.
    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    const Value* Find(const Key& key) const {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &found->second->second;
    }

    /// Throws std::out_of_range when there is no such key.
    Value& at(const Key& key) { return index_.at(key)->second; }
    const Value& at(const Key& key) const { return index_.at(key)->second; }

    /// A missing key is added at the end with the default value.
    Value& operator[](const Key& key) { return try_emplace(key).first->second; }

    /// Adds an entry at the end unless the key is taken. The flag tells whether it was added.
    template <typename... Args>
    std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
        if (const auto found = index_.find(key); found != index_.end()) return {found->second, false};
        const auto entry = entries_.emplace(entries_.end(), std::piecewise_construct, std::forward_as_tuple(key),
                                            std::forward_as_tuple(std::forward<Args>(args)...));
        index_.emplace(key, entry);
        return {entry, true};
    }

    /// False when there was no such key.
    bool erase(const Key& key) {
        const auto found = index_.find(key);
        if (found == index_.end()) return false;
        erase(found->second);
        return true;
    }

    /// Returns the entry after the removed one.
    iterator erase(iterator entry) {
        index_.erase(entry->first);
        return entries_.erase(entry);
    }

    /// Removes every entry for which `unwanted(key, value)` holds.
    template <typename Predicate>
    void EraseIf(Predicate unwanted) {
        for (auto entry = begin(); entry != end();) {
            entry = unwanted(entry->first, entry->second) ? erase(entry) : std::next(entry);
        }
    }

    void clear() {
        index_.clear();
        entries_.clear();
    }

    /// Equal maps hold equal entries in the same order.
    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
    template <typename Range>
    void AddAll(const Range& entries) {
        reserve(entries.size());
        for (const auto& [key, value] : entries) try_emplace(key, value);
    }

    std::list<value_type> entries_;
    std::unordered_map<Key, iterator> index_;
};
