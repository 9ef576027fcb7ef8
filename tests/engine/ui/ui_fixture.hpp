/*
 * Gives the UI tests a scene driven by real input and UI systems, plus helpers that build canvases
 * and elements. Tests create objects, inject touches and call Frame, which advances the scene in
 * steps of 1/60 second. A subclass with its own SetUp has to call this one first, since it
 * registers the systems.
 */
#pragma once
// A scene with input and UI systems and helpers to build small UI trees.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace ry::test {

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        // As wide as the 1100-unit reference, so one canvas unit is one pixel.
        SetScreen({1100, 600});
        scene.AddSystem(&input);
        scene.AddSystem(&ui);
    }
    void TearDown() override {
        // The scene holds pointers to both systems, and ui is destroyed before the scene, so they
        // are taken out first.
        scene.RemoveSystem(&ui);
        scene.RemoveSystem(&input);
    }
    void SetScreen(Vec2 size) {
        input.SetScreenSize(size);
        Canvas::SetScreenSize(size);
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60.0);
    }

    Canvas* MakeCanvas(const std::string& name, int sortOrder = 0) {
        GameObject* o = scene.CreateObject(name);
        Canvas* c = o->AddComponent<Canvas>();
        c->sortOrder = sortOrder;
        return c;
    }
    // An element with fixed anchors at a point of its parent and a size.
    RectTransform* MakeRect(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                            bool withImage = true) {
        GameObject* o = scene.CreateObject(name, &parent);
        auto* rt = o->AddComponent<RectTransform>();
        // Equal anchors span nothing, so the size delta is the element's size.
        rt->SetAnchors(anchor, anchor);
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        if (withImage) o->AddComponent<Image>();
        return rt;
    }
    RectTransform* MakeRect(Canvas& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                            bool withImage = true) {
        return MakeRect(parent.gameObject(), name, anchor, position, size, withImage);
    }

    Input input;
    Scene scene;
    // Declared after scene and input because it keeps references to both.
    UISystem ui{scene, input};
    InputInjector inject{input};
};

}  // namespace ry::test
