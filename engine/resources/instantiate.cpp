/*
 * Creates object trees from templates, at once or through a polled request. The overloads that
 * take a path go through CreateByPath, which picks the scene and loads the template; those that
 * take a loaded template go straight to Create, which builds, places and activates the tree. A
 * request only stores its arguments, and its first IsDone does all the work in that call.
 */
#include "engine/resources/instantiate.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/resources/template_builder.hpp"
#include "engine/resources/template_library.hpp"

namespace ry {
namespace {

// With worldPose false the other two fields are ignored and the template's own pose stands; an
// empty {} selects that.
struct Placement {
    bool worldPose = false;
    Vec2 position;
    float rotation = 0;
};

// Null when there is neither a parent nor a current scene.
Scene* SceneFor(GameObject* parent) { return parent ? &parent->scene() : Scene::Current(); }

GameObject* Create(const Template& t, Scene& scene, GameObject* parent, const Placement& at) {
    std::vector<std::string> errors;
    GameObject* root = BuildTemplateTree(t, scene, parent, errors);
    // A loaded template was already built once without errors; a factory that
    // behaves differently the second time still gets its say.
    for (const std::string& e : errors) LogError(e);
    // The pose must be set before SetActive, which can wake the components: their Awake would
    // otherwise see the template's position.
    if (at.worldPose) root->SetPositionAndRotation(at.position, at.rotation);
    root->SetActive(t.root().active);
    return root;
}

GameObject* CreateByPath(std::string_view path, GameObject* parent, const Placement& at) {
    Scene* scene = SceneFor(parent);
    if (!scene) {
        LogError("Instantiate(\"" + std::string(path) + "\"): there is no scene to create it in");
        return nullptr;
    }
    const Template* t = LoadTemplate(path);
    return t ? Create(*t, *scene, parent, at) : nullptr;
}

}  // namespace

GameObject* Instantiate(std::string_view resourcePath, Vec2 position, float rotation, GameObject* parent) {
    return CreateByPath(resourcePath, parent, {true, position, rotation});
}

GameObject* Instantiate(std::string_view resourcePath, GameObject* parent) {
    return CreateByPath(resourcePath, parent, {});
}

// The scene is not derived from the parent here; both are passed on as given.
GameObject* Instantiate(const Template& t, Scene& scene, Vec2 position, float rotation, GameObject* parent) {
    return Create(t, scene, parent, {true, position, rotation});
}

GameObject* Instantiate(const Template& t, Scene& scene, GameObject* parent) {
    return Create(t, scene, parent, {});
}

// --- requests -------------------------------------------------------------------------

bool TemplateRequest::IsDone() {
    // done_ is set even when the load gave nullptr, so a failed template is not tried again at
    // each poll.
    if (!done_) {
        result_ = LoadTemplate(path_);
        done_ = true;
    }
    return true;
}

// hadParent_ remembers whether a parent was given, since parent_ alone reads null both for "none"
// and for "destroyed since".
InstantiateRequest::InstantiateRequest(std::string resourcePath, Vec2 position, float rotation,
                                       GameObject* parent)
    : path_(std::move(resourcePath)),
      placed_(true),
      position_(position),
      rotation_(rotation),
      parent_(parent),
      hadParent_(parent != nullptr) {}

InstantiateRequest::InstantiateRequest(std::string resourcePath, GameObject* parent)
    : path_(std::move(resourcePath)), placed_(false), parent_(parent), hadParent_(parent != nullptr) {}

bool InstantiateRequest::IsDone() {
    if (done_) return true;
    // Set before the work, so a poll made while the tree is being created, say from an Awake,
    // returns at once instead of creating a second one.
    done_ = true;
    GameObject* parent = parent_.Get();
    if (hadParent_ && !parent) {
        // Creating it at the scene root instead would leave it where nobody expects it.
        LogWarning("InstantiateAsync(\"" + path_ + "\"): the parent was destroyed before it finished");
        return true;
    }
    // Without a parent, the scene is the one current at this poll, not at the time of the request.
    result_ = CreateByPath(path_, parent, {placed_, position_, rotation_});
    return true;
}

// The path is copied into a string because the caller's view may be gone by the first poll.
std::shared_ptr<TemplateRequest> LoadTemplateAsync(std::string_view resourcePath) {
    return std::make_shared<TemplateRequest>(std::string(resourcePath));
}

// Nothing here keeps or polls the request: if the caller drops it before the first IsDone, no
// object is created.
std::shared_ptr<InstantiateRequest> InstantiateAsync(std::string_view resourcePath, Vec2 position,
                                                     float rotation, GameObject* parent) {
    return std::make_shared<InstantiateRequest>(std::string(resourcePath), position, rotation, parent);
}

std::shared_ptr<InstantiateRequest> InstantiateAsync(std::string_view resourcePath, GameObject* parent) {
    return std::make_shared<InstantiateRequest>(std::string(resourcePath), parent);
}

}  // namespace ry
