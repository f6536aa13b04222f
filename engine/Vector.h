#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// An ordered list of reference-counted objects that holds one reference to
// each element while it is in the list. T is a pointer type (Node*, Ref*).
template <class T>
class Vector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Vector() = default;
    Vector(const Vector& other) : items_(other.items_) { retainAll(); }
    Vector(Vector&& other) noexcept : items_(std::move(other.items_)) { other.items_.clear(); }
    ~Vector() { clear(); }

    Vector& operator=(Vector other) noexcept
    {
        items_.swap(other.items_);
        return *this;
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T at(std::size_t index) const { return items_.at(index); }
    T front() const { return items_.front(); }
    T back() const { return items_.back(); }
    bool contains(T object) const { return std::find(items_.begin(), items_.end(), object) != items_.end(); }
    // The index of the first equal element, or -1.
    std::ptrdiff_t getIndex(T object) const
    {
        const auto found = std::find(items_.begin(), items_.end(), object);
        return found == items_.end() ? -1 : static_cast<std::ptrdiff_t>(found - items_.begin());
    }

    void pushBack(T object)
    {
        object->retain();
        items_.push_back(object);
    }
    void insert(std::size_t index, T object)
    {
        object->retain();
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), object);
    }
    // Removes the first equal element.
    void eraseObject(T object)
    {
        const auto found = std::find(items_.begin(), items_.end(), object);
        if (found != items_.end()) {
            erase(static_cast<std::size_t>(found - items_.begin()));
        }
    }
    void erase(std::size_t index)
    {
        T object = items_.at(index);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();
    }
    void popBack() { erase(items_.size() - 1); }
    void clear()
    {
        // Releasing may run destructors that look at this list: empty it first.
        std::vector<T> released;
        released.swap(items_);
        for (T object : released) {
            object->release();
        }
    }

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    void retainAll()
    {
        for (T object : items_) {
            object->retain();
        }
    }

    std::vector<T> items_;
};

}  // namespace engine
