#pragma once
// Small components for the template tests: a probe that records what it saw
// when it woke, and a link holding references to other objects of its template.

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/component_registry.hpp"

namespace ry::test {

inline int CountTree(const GameObject& o) {
    int n = 1;
    for (int i = 0; i < o.childCount(); ++i) n += CountTree(*o.child(i));
    return n;
}

struct AwakeRecord {
    std::string label;
    int treeSize;  // objects under the instance root when this probe woke
};

inline std::vector<AwakeRecord>& AwakeLog() {
    static std::vector<AwakeRecord> log;
    return log;
}

class TestProbe : public Component {
public:
    std::string label;
    float weight = 0;
    void Awake() override { AwakeLog().push_back({label, CountTree(gameObject().root())}); }
};

class TestLink : public Component {
public:
    Ref<GameObject> target;
    Ref<TestProbe> probe;
    bool wiredAtAwake = false;
    void Awake() override { wiredAtAwake = static_cast<bool>(target); }
};

inline void RegisterTestComponents() {
    auto& r = ComponentRegistry::Get();
    r.Register("TestProbe", [](FieldReader& f, GameObject& go) {
        auto* p = go.AddComponent<TestProbe>();
        p->label = f.RequireString("label");
        p->weight = f.Float("weight", 1.0f);
        return p;
    });
    r.Register("TestLink", [](FieldReader& f, GameObject& go) {
        auto* l = go.AddComponent<TestLink>();
        f.Ref("target", l->target);
        f.Ref("probe", l->probe);
        return l;
    });
}

// Collects log lines for the life of the object.
class LogCapture {
public:
    LogCapture() {
        SetLogSink([this](LogLevel level, std::string_view m) { lines.push_back({level, std::string(m)}); });
    }
    ~LogCapture() { SetLogSink(nullptr); }
    int Count(LogLevel level) const {
        int n = 0;
        for (auto& l : lines) n += l.first == level;
        return n;
    }
    std::string All() const {
        std::string s;
        for (auto& l : lines) s += l.second + "\n";
        return s;
    }
    std::vector<std::pair<LogLevel, std::string>> lines;
};

}  // namespace ry::test
