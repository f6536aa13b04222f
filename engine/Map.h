#pragma once

#include <cstddef>
#include <map>

namespace engine {

// A map to reference-counted objects that holds one reference to each value
// while it is in the map; iteration runs in key order. V is a pointer type.
template <class K, class V>
class Map {
public:
    using const_iterator = typename std::map<K, V>::const_iterator;

    Map() = default;
    Map(const Map& other) : items_(other.items_) { retainAll(); }
    Map(Map&& other) noexcept : items_(std::move(other.items_)) { other.items_.clear(); }
    ~Map() { clear(); }

    Map& operator=(Map other) noexcept
    {
        items_.swap(other.items_);
        return *this;
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // Null when the key is absent.
    V at(const K& key) const
    {
        const auto found = items_.find(key);
        return found == items_.end() ? nullptr : found->second;
    }
    bool contains(const K& key) const { return items_.count(key) != 0; }

    // Replaces (and releases) a value already stored under the key.
    void insert(const K& key, V object)
    {
        object->retain();
        const auto found = items_.find(key);
        if (found == items_.end()) {
            items_.emplace(key, object);
            return;
        }
        V previous = found->second;
        found->second = object;
        previous->release();
    }
    void erase(const K& key)
    {
        const auto found = items_.find(key);
        if (found == items_.end()) {
            return;
        }
        V object = found->second;
        items_.erase(found);
        object->release();
    }
    void clear()
    {
        std::map<K, V> released;
        released.swap(items_);
        for (auto& entry : released) {
            entry.second->release();
        }
    }

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    void retainAll()
    {
        for (auto& entry : items_) {
            entry.second->retain();
        }
    }

    std::map<K, V> items_;
};

}  // namespace engine
