#pragma once
// A headless scene for vehicle tests: the shipped templates and item data, a
// long flat ground at y = 0, and the sandbox's hooks recorded: the pieces an
// item sets loose and the target the searches hand back.

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/mechanics/base_vehicle_controller.hpp"
#include "game/objects/item_stand_ins.hpp"
#include "tests/game/objects/object_test_scene.hpp"

namespace game::testing {

class VehicleScene : public ObjectScene {
public:
    VehicleScene() {
        Ground(0);
        ItemStandIns::Get().addObjectToList = [this](ry::GameObject& piece) { loosePieces.emplace_back(&piece); };
        ItemStandIns::Get().findNearestLiveObject = [this](ry::GameObject&, float) { return target.Get(); };
        ItemStandIns::Get().findNearestLiveObjectInFront = [this](ry::GameObject&, float, ry::GameObject*) {
            return target.Get();
        };
    }

    // A vehicle from its shipped template, standing on the ground at x.
    template <class T = BaseVehicleController>
    T* Place(const std::string& id, float x = 0, float height = 1.3f) {
        ry::GameObject* go = Spawn("Items/" + id, {x, height});
        if (!go) return nullptr;
        host.RunSeconds(1.5);
        return go->GetComponent<T>();
    }

    // A box standing in for a living target; the searches find it.
    ry::GameObject* MakeTarget(ry::Vec2 at, ry::Vec2 size = {0.4f, 1.6f}) {
        ry::GameObject* go = scene().CreateObject("target");
        go->SetLayer(LayermaskConfig::LayerOf(LayermaskConfig::Layer_Weapon));
        go->SetPosition(at);
        go->AddComponent<ry::RigidBody>()->SetBodyType(ry::BodyType::Static);
        go->AddComponent<ry::BoxCollider>()->SetSize(size);
        target = go;
        return go;
    }

    std::vector<ry::Ref<ry::GameObject>> loosePieces;
    ry::Ref<ry::GameObject> target;
};

}  // namespace game::testing
