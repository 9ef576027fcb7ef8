// Placing items by tap, the human limit, refusals, deletion and undo.

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/physics/rigid_body.hpp"
#include "tests/game/sandbox/sandbox_fixture.hpp"

namespace game::testing {
namespace {

// x positions across the view, at a height where nothing stands yet.
ry::Vec2 Slot(int i) { return {-7.2f + 1.2f * static_cast<float>(i), 3.0f}; }

TEST_F(SandboxTest, ThirteenHumansFitAndTheFourteenthShowsLimitHuman) {
    Choose(CategoryItemType::Living, ObjectID::TomatoMan);
    for (int i = 0; i < 13; ++i) Tap(Slot(i));
    ASSERT_EQ(gm->livingObjects().size(), 13u);
    EXPECT_TRUE(gm->layerHumanAvailables().empty());
    // Every human got its own layer: "Human", then "Human1" .. "Human12".
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(gm->livingObjects()[i]->GetComponent<TestLivingObject>()->givenLayer, gm->configLayerHuman()[i]);
    EXPECT_EQ(CountEvents("analytics"), 13);

    Tap({8.4f, 3.0f});
    EXPECT_EQ(gm->livingObjects().size(), 13u);
    const nlohmann::json* refused = LastEvent("itemRefused");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ((*refused)["reason"], "Limit Human");
    EXPECT_EQ((*refused)["objectID"], "TomatoMan");
    // The alien creature is refused too.
    Choose(CategoryItemType::Living, ObjectID::AlienBug);
    Tap({8.4f, 5.0f});
    EXPECT_EQ(gm->livingObjects().size(), 13u);
    EXPECT_EQ(CountEvents("itemRefused"), 2);
    // The drop is counted before the limit is checked, with the item's name.
    EXPECT_EQ(CountEvents("analytics"), 15);
    const nlohmann::json* drop = LastEvent("analytics");
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ((*drop)["event"], "DropItem");
    EXPECT_EQ((*drop)["params"]["ItemId"], "AlienBug");

    // Deleting one human frees its layer, and the next human takes exactly that one.
    ry::GameObject* sixth = gm->livingObjects()[5].Get();
    gm->AddToSelection(*sixth);
    gm->DestroyObjectSelected();
    host->RunFrames(1);
    ASSERT_EQ(gm->layerHumanAvailables().size(), 1u);
    Choose(CategoryItemType::Living, ObjectID::TomatoMan);
    Tap(Slot(5));
    ASSERT_EQ(gm->livingObjects().size(), 13u);
    EXPECT_EQ(gm->livingObjects().back()->GetComponent<TestLivingObject>()->givenLayer, gm->configLayerHuman()[5]);
    EXPECT_TRUE(gm->layerHumanAvailables().empty());
}

TEST_F(SandboxTest, UndoneHumanFreesItsLayerAtTheEndAndTheAlienKeepsLayersFree) {
    Choose(CategoryItemType::Living, ObjectID::TomatoMan);
    Tap(Slot(0));
    Tap(Slot(1));
    const int second = gm->configLayerHuman()[1];
    gm->Undo();
    EXPECT_EQ(gm->layerHumanAvailables().back(), second);
    EXPECT_EQ(gm->layerHumanAvailables().size(), 12u);
    Choose(CategoryItemType::Living, ObjectID::AlienBug);
    Tap(Slot(3));
    EXPECT_EQ(gm->layerHumanAvailables().size(), 12u);  // the alien leaves its layer free
    EXPECT_EQ(gm->livingObjects().size(), 3u);           // the undone human's entry is dead but listed

    // Deleting the alien takes it off the undo stack; its living entry stays, dead,
    // like the undone human's (only a deleted human leaves the living list).
    ry::Ref<ry::GameObject> alien(Last());
    gm->AddToSelection(*alien.Get());
    gm->DestroyObjectSelected();
    host->RunFrames(1);
    EXPECT_FALSE(alien);
    EXPECT_EQ(gm->livingObjects().size(), 3u);
    EXPECT_EQ(LiveEntries(), 1);
    EXPECT_EQ(gm->layerHumanAvailables().size(), 12u);
}

TEST_F(SandboxTest, DeletingAHumanOnATeamLayerReturnsItsHumanLayerNotTheTeamLayer) {
    Choose(CategoryItemType::Living, ObjectID::TomatoMan);
    Tap(Slot(0));
    ry::GameObject* human = Last();
    ASSERT_NE(human, nullptr);
    const int humanLayer = human->GetComponent<TestLivingObject>()->givenLayer;
    human->GetComponent<TestLivingObject>()->SetTeam(TeamLivingType::Red);
    const int teamLayer = human->layer();
    ASSERT_NE(teamLayer, humanLayer);

    gm->AddToSelection(*human);
    gm->DestroyObjectSelected();
    host->RunFrames(1);
    EXPECT_FALSE(gm->allObjects().size() && gm->allObjects().back() == human);
    EXPECT_EQ(std::count(gm->layerHumanAvailables().begin(), gm->layerHumanAvailables().end(), teamLayer), 0);
    EXPECT_EQ(gm->layerHumanAvailables().back(), humanLayer);
    EXPECT_EQ(gm->layerHumanAvailables().size(), 13u);
    EXPECT_EQ(CountEvents("itemDeleted"), 1);
}

TEST_F(SandboxTest, TapsOnGroundOrOnAnItemAreRefusedAndBesideAnItemAccepted) {
    Choose(CategoryItemType::Material, ObjectID::Wall);
    Tap({0, -4.5f});  // inside the floor
    EXPECT_EQ(LiveEntries(), 0);
    EXPECT_EQ(RefusalReason(), "ground");

    Tap({0, 2.0f});
    ASSERT_EQ(LiveEntries(), 1);
    host->RunSeconds(2.0);  // the wall lands and settles
    ry::GameObject* wall = Last();
    const ry::Vec2 at = wall->position();
    // A tap on the item picks it up instead; a spawn asked for inside it is refused.
    Tap(at);
    EXPECT_EQ(LiveEntries(), 1);
    gm->SpawnItemAtPos(at);
    EXPECT_EQ(LiveEntries(), 1);
    EXPECT_EQ(RefusalReason(), "item");

    // The wall is 0.4 wide; just beyond the finger's pick radius beside it is free space.
    const float beside = 0.2f + GameplayMgr::kPickRadius + 0.03f;
    Tap({at.x + beside, at.y});
    EXPECT_EQ(LiveEntries(), 2);
    const nlohmann::json* spawned = LastEvent("itemSpawned");
    EXPECT_EQ((*spawned)["objectID"], "Wall");
    EXPECT_NEAR((*spawned)["x"].get<float>(), at.x + beside, 0.01f);

    // On the other side, 0.1 beside the wall: a tap there is within the finger's
    // pick radius and picks the wall up, but the spawn rule itself tests only the
    // point, so a spawn asked for there is accepted.
    const ry::Vec2 close{at.x - 0.2f - 0.1f, at.y};
    Tap(close);
    EXPECT_EQ(LiveEntries(), 2);
    gm->SpawnItemAtPos(close);
    EXPECT_EQ(LiveEntries(), 3);
}

TEST_F(SandboxTest, PowerOrToolChosenOrNothingChosenCreatesNothingOnATap) {
    Tap({0, 2.0f});
    Choose(CategoryItemType::Tool, ObjectID::Rope);
    Tap({1, 2.0f});
    Choose(CategoryItemType::Power, ObjectID::Fire);
    Tap({2, 2.0f});
    EXPECT_EQ(LiveEntries(), 0);
    EXPECT_EQ(CountEvents("itemSpawned"), 0);
}

TEST_F(SandboxTest, UndoRemovesTheNewestExistingItemSkippingDestroyedOnes) {
    Choose(CategoryItemType::Material, ObjectID::Wood);
    Tap({-3, 2});
    ry::GameObject* a = Last();
    Tap({0, 2});
    ry::GameObject* b = Last();
    Tap({3, 2});
    ry::GameObject* c = Last();
    ry::Ref<ry::GameObject> ra(a), rb(b), rc(c);

    ry::Destroy(b);  // an explosion took B
    host->RunFrames(1);
    // Ctrl+Z is the desktop undo.
    in().Key(ry::Key::Z, true, {.ctrl = true});
    host->RunFrames(1);
    EXPECT_FALSE(rc);
    EXPECT_TRUE(ra);
    gm->Undo();
    host->RunFrames(1);
    EXPECT_FALSE(ra);
    EXPECT_TRUE(gm->allObjects().empty());
    gm->Undo();  // nothing left: nothing happens
    EXPECT_EQ(CountEvents("undo"), 2);
    EXPECT_EQ((*LastEvent("undo"))["objectID"], "Wood");
}

TEST_F(SandboxTest, ClearFreesEveryLayerRaisesResetAndKeepsDeadLivingEntries) {
    int resets = 0;
    hub->gameEvents->onResetGame.Add([&] { ++resets; });
    Choose(CategoryItemType::Living, ObjectID::PlasticMan);
    Tap(Slot(0));
    Tap(Slot(1));
    gm->ClearEverything();
    host->RunFrames(1);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(gm->layerHumanAvailables().size(), 13u);
    EXPECT_EQ(gm->layerHumanAvailables().front(), gm->configLayerHuman()[0]);
    EXPECT_EQ(gm->livingObjects().size(), 2u);
    EXPECT_EQ(LiveEntries(), 0);
    EXPECT_EQ(gm->CountObjectInMap(ObjectID::PlasticMan), 0);
}

TEST_F(SandboxTest, TappedItemsPromptTheTutorialStepsInOrder) {
    std::vector<TutorialType> shown;
    SandboxStandIns::Get().showTutorial = [&](TutorialType t) { shown.push_back(t); };
    auto showsAfterTap = [&](ObjectID id, CategoryItemType c, ry::Vec2 at) {
        shown.clear();
        Choose(c, id);
        Tap(at);
        return shown;
    };
    using T = TutorialType;
    using V = std::vector<TutorialType>;
    const auto living = CategoryItemType::Living;

    // Living items: the action menu first, whatever else holds.
    EXPECT_EQ(showsAfterTap(ObjectID::TomatoMan, living, Slot(0)), V{T::ShowMenuAction});
    PrefsMgr::ShowTutDone(T::ShowMenuAction);
    gm->Undo();  // its living entry stays: the next human makes two
    EXPECT_EQ(showsAfterTap(ObjectID::TomatoMan, living, Slot(1)), V{T::HumanAutoAttack});
    // After a clear the dead entries still count, so two new humans make no pair.
    gm->ClearEverything();
    host->RunFrames(1);
    EXPECT_EQ(showsAfterTap(ObjectID::TomatoMan, living, Slot(0)), V{});
    EXPECT_EQ(showsAfterTap(ObjectID::PlasticMan, living, Slot(1)), V{});
    EXPECT_EQ(showsAfterTap(ObjectID::PlasticMan, living, Slot(2)), V{T::UsePower});

    // Materials: the connect tool each time, and once it is done, resizing at the third.
    const auto material = CategoryItemType::Material;
    EXPECT_EQ(showsAfterTap(ObjectID::Wood, material, Slot(4)), V{T::UseConnectTool});
    PrefsMgr::ShowTutDone(T::UseConnectTool);
    EXPECT_EQ(showsAfterTap(ObjectID::Wood, material, Slot(6)), V{});
    EXPECT_EQ(showsAfterTap(ObjectID::Wood, material, Slot(8)), V{T::ResizeObject});
}

TEST_F(SandboxTest, TeamSearchSkipsTheOwnTeamAndTreatsNoTeamAsEnemy) {
    Choose(CategoryItemType::Living, ObjectID::TomatoMan);
    for (int i = 0; i < 4; ++i) Tap(Slot(i));
    const TeamLivingType teams[] = {TeamLivingType::Red, TeamLivingType::Green, TeamLivingType::Yellow,
                                    TeamLivingType::None};
    for (int i = 0; i < 4; ++i) gm->livingObjects()[i]->GetComponent<TestLivingObject>()->team = teams[i];
    ry::GameObject* seeker = gm->livingObjects()[0].Get();
    std::vector<ry::GameObject*> found;
    ry::GameObject* exclude = nullptr;
    // Nearest enemy of Red, again and again with the found one excluded by killing it.
    for (int round = 0; round < 4; ++round) {
        ry::GameObject* t = gm->FindNearestLiveObject(*seeker, 100, exclude, TeamLivingType::Red, true);
        if (!t) break;
        found.push_back(t);
        t->GetComponent<TestLivingObject>()->died = true;
    }
    ASSERT_EQ(found.size(), 3u);
    for (ry::GameObject* t : found) EXPECT_NE(t->GetComponent<TestLivingObject>()->team, TeamLivingType::Red);
    // The nearest human prefers living ones, else any.
    EXPECT_EQ(gm->FindNearestHuman(*seeker, 100), seeker);
    seeker->GetComponent<TestLivingObject>()->died = true;
    EXPECT_EQ(gm->FindNearestHuman(*seeker, 100), seeker);  // all dead: the nearest
}

TEST_F(SandboxTest, AnItemPushedThroughAWallOrBelowTheFloorIsTakenAwayButOneFlyingHighStays) {
    struct Case {
        const char* name;
        ry::Vec2 to;
        bool lost;
    };
    // map1's colliders span x -18..18, y -7.5..10.5; the sky above is open.
    const Case cases[] = {
        {"beyond the right wall", {20, 0}, true},
        {"beyond the left wall", {-20, 0}, true},
        {"below the floor", {0, -9}, true},
        {"high in the sky", {0, 30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(CategoryItemType::Material, ObjectID::Wall);
        Tap({0, 2.0f});
        ry::GameObject* wall = Last();
        ASSERT_NE(wall, nullptr);
        const int lostBefore = CountEvents("itemLost");
        if (auto* body = wall->GetComponent<ry::RigidBody>()) body->SetGravityScale(0);
        wall->SetPosition(c.to);
        host->RunFrames(3);
        EXPECT_EQ(CountEvents("itemLost") - lostBefore, c.lost ? 1 : 0);
        const bool listed = std::any_of(gm->allObjects().begin(), gm->allObjects().end(),
                                        [&](const auto& e) { return e.Get() == wall; });
        EXPECT_EQ(listed, !c.lost);
        if (listed) {
            gm->AddToSelection(*wall);
            gm->DestroyObjectSelected();
            host->RunFrames(1);
        }
    }
}

}  // namespace
}  // namespace game::testing
