#pragma once
// Multicast event lists. Add returns a token that Remove takes; invoking is safe
// while handlers add or remove others (a removed handler is not called again).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ry {

using EventToken = uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler h) {
        EventToken t = ++nextToken_;
        entries_.push_back({t, std::make_shared<Handler>(std::move(h))});
        return t;
    }
    void Remove(EventToken t) {
        for (auto& e : entries_) {
            if (e.token == t) {
                e.token = 0;
                dirty_ = true;
            }
        }
        if (depth_ == 0) Compact();
    }
    void Clear() {
        for (auto& e : entries_) e.token = 0;
        dirty_ = true;
        if (depth_ == 0) Compact();
    }
    bool Empty() const {
        for (auto& e : entries_)
            if (e.token) return false;
        return true;
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& e : entries_) n += e.token != 0;
        return n;
    }
    void Invoke(Args... args) {
        ++depth_;
        // Handlers added during the call are not run this time.
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (entries_[i].token == 0) continue;
            // Keep the handler alive even if it removes itself or the list grows.
            std::shared_ptr<Handler> h = entries_[i].fn;
            (*h)(args...);
        }
        --depth_;
        if (depth_ == 0 && dirty_) Compact();
    }

private:
    struct Entry {
        EventToken token;
        std::shared_ptr<Handler> fn;
    };
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.token == 0; });
        dirty_ = false;
    }
    std::vector<Entry> entries_;
    EventToken nextToken_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace ry
