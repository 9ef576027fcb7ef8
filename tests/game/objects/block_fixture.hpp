#pragma once
// The material blocks from their shipped templates, with item data whose rows
// a test may change, the sandbox's list of items and its menu hook recorded,
// and the "blockBroken" events counted. Contacts are handed to a block as the
// physics would after a step: one point carrying the whole impulse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/collision.hpp"
#include "game/core/simple_pool.hpp"
#include "game/data/game_data_mgr.hpp"
#include "game/objects/item_stand_ins.hpp"
#include "game/services/game_event_log.hpp"
#include "object_test_scene.hpp"

namespace game::testing {

class BlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        SimplePool::Clear();
        ItemStandIns::Get().gameDataMgr = &rows;
        ItemStandIns::Get().addObjectToList = [this](ry::GameObject& piece) { registered.emplace_back(&piece); };
        ItemStandIns::Get().hideMenusIfSelected = [this](ry::GameObject&) { ++menuHides; };
        eventToken = GameEventLog::OnEvent().Add([this](const nlohmann::json& e) {
            if (e.value("type", "") == "blockBroken") ++breaks;
        });
    }
    void TearDown() override {
        GameEventLog::OnEvent().Remove(eventToken);
        SimplePool::Clear();
    }

    // Health and thresholds of an item's row: para1..para3 as the data file holds them.
    void SetRow(ObjectID id, const std::string& para1, const std::string& para2, const std::string& para3) {
        DataWeapon& row = rows.dictDataWeapons.at(id);
        row.para1 = para1;
        row.para2 = para2;
        row.para3 = para3;
    }

    template <class T>
    T* Block(const std::string& path, ry::Vec2 at = {0, 0}) {
        ry::GameObject* go = world.Spawn(path, at);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // A contact of the given total impulse, from `other` (a collider of it) when given.
    static ry::Collision Contact(float impulse, ry::GameObject* other = nullptr) {
        ry::Collision c;
        c.contactCount = 1;
        c.contacts[0].normal = {0, 1};
        c.contacts[0].normalImpulse = impulse;
        if (other) {
            c.otherGameObject = other;
            c.otherCollider = other->GetComponent<ry::Collider>();
            c.otherRigidbody = other->GetComponent<ry::RigidBody>();
        }
        return c;
    }

    static bool Gone(const ry::Ref<ry::GameObject>& o) { return !o || o->IsBeingDestroyed(); }

    void Run(double seconds) { world.host.RunSeconds(seconds); }

    ObjectScene world;
    GameDataMgr rows{nullptr};
    std::vector<ry::Ref<ry::GameObject>> registered;
    int menuHides = 0;
    int breaks = 0;
    ry::EventToken eventToken = 0;
};

}  // namespace game::testing
