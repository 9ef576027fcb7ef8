// Real humans share out the thirteen human layers: every part of a human sits
// on its own human's layer, so a human never collides with itself but does
// with the others; the fourteenth is refused with "Limit Human".

#include "tests/game/characters/human_fixture.hpp"

namespace game::testing {
namespace {

TEST_F(HumanTest, ThirteenHumansEachKeepTheirOwnLayerOnEveryPartAndTheFourteenthIsRefused) {
    constexpr ObjectID kinds[] = {ObjectID::TomatoMan, ObjectID::PlasticMan, ObjectID::MetalMan, ObjectID::WoodMan};
    for (int i = 0; i < 13; ++i) {
        HumanController* h = Place(kinds[i % 4], {-7.2f + 1.2f * static_cast<float>(i), 3.0f});
        ASSERT_NE(h, nullptr) << i;
    }
    ASSERT_EQ(gm->livingObjects().size(), 13u);
    EXPECT_TRUE(gm->layerHumanAvailables().empty());
    host->RunSeconds(3);
    for (int i = 0; i < 13; ++i) {
        ry::GameObject& root = *gm->livingObjects()[i];
        const int layer = gm->configLayerHuman()[i];
        EXPECT_EQ(root.GetComponent<HumanController>()->InitLayer(), layer) << i;
        std::vector<ry::GameObject*> parts{&root};
        for (int c = 0; c < root.childCount(); ++c) parts.push_back(root.child(c));
        for (ry::GameObject* part : parts) EXPECT_EQ(part->layer(), layer) << i << " " << part->name();
        EXPECT_TRUE(Upright(*root.GetComponent<HumanController>())) << i;
    }
    Choose(CategoryItemType::Living, ObjectID::MetalMan);
    Tap({8.4f, 3.0f});
    EXPECT_EQ(gm->livingObjects().size(), 13u);
    EXPECT_EQ(RefusalReason(), "Limit Human");
}

}  // namespace
}  // namespace game::testing
