#pragma once
// Generation-checked handles. Every scene object and component owns a slot in
// one table; destroying it bumps the slot's generation, so every Ref to it reads
// as null from then on and never dangles.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace ry {

class Object;

class HandleTable {
public:
    static HandleTable& Get();

    uint32_t Acquire(Object* object);
    void Release(uint32_t index);
    bool IsLive(uint32_t index, uint32_t generation) const {
        return index < slots_.size() && slots_[index].generation == generation &&
               slots_[index].object != nullptr;
    }
    uint32_t Generation(uint32_t index) const { return slots_[index].generation; }
    size_t LiveCount() const { return live_; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
    };
    std::vector<Slot> slots_;
    uint32_t freeHead_ = UINT32_MAX;
    size_t live_ = 0;
};

// Base of everything a Ref can point at.
class Object {
public:
    Object() : handle_(HandleTable::Get().Acquire(this)) {}
    virtual ~Object() { HandleTable::Get().Release(handle_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t HandleIndex() const { return handle_; }
    uint32_t HandleGeneration() const { return HandleTable::Get().Generation(handle_); }

private:
    uint32_t handle_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Bind(p); }  // NOLINT: implicit on purpose, like a pointer
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), index_(other.index_), generation_(other.generation_) {}

    T* Get() const {
        return ptr_ && HandleTable::Get().IsLive(index_, generation_) ? ptr_ : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { ptr_ = nullptr; }

    // True when this handle once pointed at something that no longer exists.
    bool IsDead() const { return ptr_ && !Get(); }

private:
    template <class U>
    friend class Ref;

    void Bind(T* p) {
        if (!p) return;
        const Object* owner = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            owner = p;
        } else {
            owner = dynamic_cast<const Object*>(p);
        }
        if (!owner) return;
        ptr_ = p;
        index_ = owner->HandleIndex();
        generation_ = owner->HandleGeneration();
    }

    T* ptr_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// Walks a list of handles and yields the objects still alive, skipping the
// handles whose object has gone, without copying the list:
//   for (Part* part : LiveRefs(parts)) part->Flip();
template <class T>
class LiveRefs {
public:
    explicit LiveRefs(const std::vector<Ref<T>>& list) : list_(list) {}

    class iterator {
    public:
        iterator(const Ref<T>* at, const Ref<T>* end) : at_(at), end_(end) { SkipGone(); }
        T* operator*() const { return at_->Get(); }
        iterator& operator++() {
            ++at_;
            SkipGone();
            return *this;
        }
        bool operator!=(const iterator& other) const { return at_ != other.at_; }

    private:
        void SkipGone() {
            while (at_ != end_ && !at_->Get()) ++at_;
        }
        const Ref<T>* at_;
        const Ref<T>* end_;
    };

    iterator begin() const { return {list_.data(), list_.data() + list_.size()}; }
    iterator end() const { return {list_.data() + list_.size(), list_.data() + list_.size()}; }

private:
    const std::vector<Ref<T>>& list_;
};

}  // namespace ry
