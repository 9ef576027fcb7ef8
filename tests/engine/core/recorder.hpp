#pragma once
// A component that writes every lifecycle hook it receives into a shared log,
// so tests can compare whole call sequences.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace ry::test {

using CallLog = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder(CallLog& log, std::string label, uint8_t flags = kUpdate | kFixedUpdate)
        : Component(flags), log_(&log), label_(std::move(label)) {}

    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void FixedUpdate() override { log_->push_back(label_ + ":FixedUpdate"); }
    void OnDisable() override { log_->push_back(label_ + ":OnDisable"); }
    void OnDestroy() override { log_->push_back(label_ + ":OnDestroy"); }

private:
    void Note(const char* hook, std::function<void(Recorder&)>& extra) {
        log_->push_back(label_ + ":" + hook);
        if (extra) extra(*this);
    }
    CallLog* log_;
    std::string label_;
};

// Keeps only the entries of the given hooks (e.g. {"Awake","OnEnable"}).
inline CallLog Only(const CallLog& log, std::initializer_list<std::string> hooks) {
    CallLog out;
    for (const auto& e : log) {
        if (e == "--") {  // separators written by the test itself
            out.push_back(e);
            continue;
        }
        for (const auto& h : hooks)
            if (e.size() > h.size() && e.compare(e.size() - h.size(), h.size(), h) == 0 &&
                e[e.size() - h.size() - 1] == ':')
                out.push_back(e);
    }
    return out;
}

}  // namespace ry::test
