// A collider stands for the item on its own object, else for the item on its
// body's object; a collider of no item stands for nothing.

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/objects/base_material_object.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/objects/item_of_collider.hpp"
#include "object_test_scene.hpp"

namespace game {
namespace {

TEST(ItemOfCollider, OwnItemThenTheBodysItemThenNone) {
    testing::ObjectScene world;
    BaseMaterialObject* item = world.MakeItem(ObjectID::Wall);
    ASSERT_NE(item, nullptr);
    IGeneralObject* expected = item;

    // A blade on a child of the item, with no body of its own.
    ry::GameObject* blade = world.scene().CreateObject("blade", &item->gameObject());
    auto* bladeCollider = blade->AddComponent<ry::BoxCollider>();
    bladeCollider->SetSize({0.1f, 0.5f});

    ry::GameObject* stone = world.scene().CreateObject("stone");
    stone->AddComponent<ry::RigidBody>();
    auto* stoneCollider = stone->AddComponent<ry::BoxCollider>();
    world.host.RunFrames(1);

    ASSERT_EQ(bladeCollider->attachedRigidbody(), item->gameObject().GetComponent<ry::RigidBody>());
    EXPECT_EQ(ItemOf(*item->gameObject().GetComponent<ry::Collider>()), expected);
    EXPECT_EQ(ItemOf(item->gameObject()), expected);
    EXPECT_EQ(ItemOf(*bladeCollider), expected);
    EXPECT_EQ(ItemOf(*blade), expected);
    EXPECT_EQ(ItemOf(*stoneCollider), nullptr);
    EXPECT_EQ(ItemOf(*stone), nullptr);
    ry::GameObject* bare = world.scene().CreateObject("bare");
    EXPECT_EQ(ItemOf(*bare), nullptr);
}

}  // namespace
}  // namespace game
