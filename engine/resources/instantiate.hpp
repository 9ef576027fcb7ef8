#pragma once
// Creating scene objects from templates.
//
//   GameObject* bullet = Instantiate("Bullets/bulletPistol", muzzle, angle);
//   auto req = InstantiateAsync("UI/PopupText");   // poll req->IsDone() each frame
//
// The whole tree is built under an inactive root and its references are wired
// before anything wakes, so Awake of every component sees the complete tree. The
// root then takes the template's own active flag: an inactive template stays
// inactive (and wakes at its first activation).

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace ry {

class Scene;
class Template;

// At a world position and rotation, under `parent` (nullptr = scene root) in the
// parent's scene or else the current scene. The root keeps the template's scale.
// nullptr when the template is missing or refused (logged).
GameObject* Instantiate(std::string_view resourcePath, Vec2 position, float rotation,
                        GameObject* parent = nullptr);
// With the template's own pose, taken as local to `parent`.
GameObject* Instantiate(std::string_view resourcePath, GameObject* parent = nullptr);

// The same from an already loaded template, into an explicit scene.
GameObject* Instantiate(const Template& t, Scene& scene, Vec2 position, float rotation,
                        GameObject* parent = nullptr);
GameObject* Instantiate(const Template& t, Scene& scene, GameObject* parent = nullptr);

// A load requested now and finished by polling. The work happens at the first
// poll, so a request checked in the frame it was made may already be done.
class TemplateRequest {
public:
    explicit TemplateRequest(std::string resourcePath) : path_(std::move(resourcePath)) {}
    bool IsDone();
    // The template, or nullptr while pending or when it could not be loaded.
    const Template* Result() const { return result_; }

private:
    std::string path_;
    bool done_ = false;
    const Template* result_ = nullptr;
};

class InstantiateRequest {
public:
    InstantiateRequest(std::string resourcePath, Vec2 position, float rotation, GameObject* parent);
    explicit InstantiateRequest(std::string resourcePath, GameObject* parent = nullptr);
    bool IsDone();
    // The new root, or nullptr while pending, when the template failed, or once
    // the object has been destroyed.
    GameObject* Result() const { return result_.Get(); }

private:
    std::string path_;
    bool placed_;
    Vec2 position_;
    float rotation_ = 0;
    ry::Ref<GameObject> parent_;
    bool hadParent_;
    bool done_ = false;
    ry::Ref<GameObject> result_;
};

std::shared_ptr<TemplateRequest> LoadTemplateAsync(std::string_view resourcePath);
std::shared_ptr<InstantiateRequest> InstantiateAsync(std::string_view resourcePath, Vec2 position,
                                                     float rotation, GameObject* parent = nullptr);
std::shared_ptr<InstantiateRequest> InstantiateAsync(std::string_view resourcePath,
                                                     GameObject* parent = nullptr);

}  // namespace ry
