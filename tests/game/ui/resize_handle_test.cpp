// The size handle over the selection, driven by real touches on the gameplay
// screen: the size follows the drag distance from the items' centre (absolute,
// clamped to 0.3 .. 5), a human is resized once through its root, and the
// handle stays over the items still alive.

#include <cmath>

#include "engine/physics/colliders.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/enums/tutorial_type.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/data/prefs_mgr.hpp"
#include "game/shell/scene_mgr.hpp"
#include "game/shell/tutorial_step.hpp"
#include "game/ui/resize_handle.hpp"
#include "game/ui/ui_gameplay.hpp"
#include "game/ui/ui_mgr.hpp"
#include "tests/game/characters/human_fixture.hpp"

namespace game::testing {
namespace {

// A box that counts the Resize calls it gets, frame by frame.
class CountingBox : public BaseObjectController {
public:
    CountingBox() { objectID = ObjectID::Wood; }
    void Resize(float scale) override {
        ++calls;
        BaseObjectController::Resize(scale);
    }
    int calls = 0;
};

class ResizeHandleTest : public HumanTest {
protected:
    void SetUp() override {
        HumanTest::SetUp();
        // The screen over the scene, its menus closed and no tutorial over it,
        // so the handle can be touched.
        SetTutorialSeen(true);
        hub->sceneMgr->LoadGameplay();
        host->RunFrames(2);
        ui = hub->uiMgr->uiGameplay.Get();
        ASSERT_NE(ui, nullptr);
        ui->ShowMenuItem(false);
        host->RunSeconds(0.5);
        handle = ui->panelResizeObject->GetComponent<PivotScaleEventController>();
        ASSERT_NE(handle, nullptr);
    }

    // A box that counts its Resize calls, put in the scene as an item.
    ry::GameObject* PlaceCountingBox(ry::Vec2 at) {
        ry::GameObject* go = host->scene().CreateObject("CountingBox");
        go->SetLayer(LayermaskConfig::LayerOf(LayermaskConfig::Layer_Weapon));
        go->SetPosition(at);
        go->AddComponent<ry::RigidBody>()->SetMass(20);
        go->AddComponent<ry::BoxCollider>()->SetSize({0.8f, 0.8f});
        go->AddComponent<CountingBox>();
        gm->AddObjectToList(*go);
        return go;
    }
    ry::GameObject* PlaceCrate(ry::Vec2 at) {
        Choose(CategoryItemType::Material, ObjectID::Wood);
        Tap(at);
        return Last();
    }
    void DoubleTap(ry::GameObject& item) {
        Tap(item.position());
        Tap(item.position());
    }
    // What the gameplay screen does when its size panel opens.
    void OpenHandle() {
        ui->panelResizeObject->SetActive(true);
        handle->SetTarget(gm->multilObjectSelected());
        host->RunFrames(2);
        ASSERT_NEAR(handle->defWidthPivot, 100, 0.01f);
    }
    // Canvas units to screen pixels.
    float PixelsPerCanvasUnit() const { return ry::Canvas::ScreenSize().x / PivotScaleEventController::kCanvasWidth; }
    ry::Vec2 HandleOnScreen() const {
        const ry::Rect r = ui->panelResizeObject->GetComponent<ry::RectTransform>()->ScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // A finger goes down on the handle `from` canvas units right of its middle,
    // slides to `to` units right of it in a few frames and stays there.
    void DragHandle(float from, float to, int frames = 6) {
        const ry::Vec2 centre = HandleOnScreen();
        const float k = PixelsPerCanvasUnit();
        in().FingerDown(0, centre + ry::Vec2{from * k, 0});
        host->RunFrames(1);
        for (int i = 1; i <= frames; ++i) {
            in().FingerMove(0, centre + ry::Vec2{(from + (to - from) * i / frames) * k, 0});
            host->RunFrames(1);
        }
        host->RunFrames(2);
    }
    void LiftFinger() {
        in().FingerUp(0, HandleOnScreen());
        host->RunFrames(2);
    }

    UIGameplay* ui = nullptr;
    PivotScaleEventController* handle = nullptr;
};

struct DragCase {
    const char* name;
    float startScale;  // the crate's size when the handle opens
    float from, to;    // canvas units right of the handle's middle
    float scale;       // the crate's size after the drag
};

class HandleDrag : public ResizeHandleTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(HandleDrag, SizeIsTheBarsWidthOverTheirDrawnWidth) {
    const DragCase c = GetParam();
    ry::Ref<ry::GameObject> crate = PlaceCrate({0.5f, 0});
    host->RunSeconds(1.0);
    crate->GetComponent<BaseObjectController>()->Resize(c.startScale);
    host->RunFrames(2);
    DoubleTap(*crate);
    ASSERT_EQ(gm->objectSelected(), crate.Get());
    OpenHandle();
    EXPECT_NEAR(handle->BarWidth(), c.startScale * 100, 0.5f);

    DragHandle(c.from, c.to);
    EXPECT_NEAR(crate->localScale().y, c.scale, 0.02f);
    EXPECT_NEAR(handle->BarWidth(), c.scale * 100, 2.0f);
    // Held still over a crate at rest, the size stays: it is not multiplied
    // frame by frame. (A crate shrunk below its old size drops a little, which
    // moves the centre under the finger.)
    if (c.scale >= c.startScale) {
        host->RunFrames(5);
        EXPECT_NEAR(crate->localScale().y, c.scale, 0.02f);
    }
    LiftFinger();
}

INSTANTIATE_TEST_SUITE_P(Drags, HandleDrag,
                         ::testing::Values(DragCase{"FortyOutwardsFromOne", 1.0f, 0, 40, 1.4f},
                                           DragCase{"InwardsStopsAtThreeTenths", 0.4f, 20, 0, 0.3f},
                                           DragCase{"OutwardsStopsAtFive", 1.0f, 0, 900, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResizeHandleTest, TheMenusResizeActionOpensTheHandleOnTheSelection) {
    ry::Ref<ry::GameObject> crate = PlaceCrate({0.5f, 0});
    host->RunSeconds(1.0);
    DoubleTap(*crate);
    ASSERT_EQ(gm->objectSelected(), crate.Get());
    ui->OnClickAction(CategoryItemType::Material, ActionObjectType::Resize, nullptr);
    host->RunFrames(2);
    ASSERT_TRUE(ui->panelResizeObject->activeInHierarchy());
    EXPECT_NEAR(handle->BarWidth(), 100, 0.5f);

    DragHandle(0, 40);
    EXPECT_NEAR(crate->localScale().y, 1.4f, 0.02f);
    LiftFinger();
}

TEST_F(ResizeHandleTest, AHumanAndABoxEachGetOneResizePerFrame) {
    HumanController* human = Place(ObjectID::TomatoMan, {-0.8f, 1});
    ASSERT_NE(human, nullptr);
    ry::Ref<ry::GameObject> box = PlaceCountingBox({1.6f, -2.5f});
    ASSERT_TRUE(box);
    host->RunSeconds(1.5);

    // A rectangle round both takes the box and every body part it covers.
    const ry::Vec2 from{-2.4f, 2.2f}, to{2.6f, -3.3f};
    in().FingerDown(0, Screen(from));
    host->RunSeconds(0.6);
    in().FingerMove(0, Screen(to));
    host->RunFrames(4);
    in().FingerUp(0, Screen(to));
    host->RunFrames(2);
    ASSERT_GT(gm->multilObjectSelected().size(), 3u);
    ASSERT_NE(gm->objectSelected(), nullptr);
    OpenHandle();

    auto* counter = box->GetComponent<CountingBox>();
    const ry::Vec2 centre = HandleOnScreen();
    const float k = PixelsPerCanvasUnit();
    in().FingerDown(0, centre);
    host->RunFrames(1);
    for (int frame = 1; frame <= 5; ++frame) {
        const int before = counter->calls;
        in().FingerMove(0, centre + ry::Vec2{4.0f * frame * k, 0});
        host->RunFrames(1);
        EXPECT_EQ(counter->calls - before, 1) << "frame " << frame;
        const std::vector<ry::GameObject*>& resized = handle->resizedLastFrame();
        ASSERT_EQ(resized.size(), 2u) << "frame " << frame;
        EXPECT_EQ(resized[0], box.Get());
        EXPECT_EQ(resized[1], &human->gameObject());  // the root, never a limb
    }
    LiftFinger();
}

TEST_F(ResizeHandleTest, FollowsTheCentreOfTheItemsStillThere) {
    ry::Ref<ry::GameObject> left = PlaceCrate({-1.0f, 0});
    ry::Ref<ry::GameObject> right = PlaceCrate({3.0f, 0});
    host->RunSeconds(1.0);
    const ry::Vec2 from{-2.0f, 1.5f}, to{4.0f, -3.3f};
    in().FingerDown(0, Screen(from));
    host->RunSeconds(0.6);
    in().FingerMove(0, Screen(to));
    host->RunFrames(4);
    in().FingerUp(0, Screen(to));
    host->RunFrames(2);
    ASSERT_EQ(gm->multilObjectSelected().size(), 2u);
    OpenHandle();
    const ry::Vec2 middle = hub->mainCamera->WorldToScreen((left->position() + right->position()) * 0.5f);
    EXPECT_NEAR(HandleOnScreen().x, middle.x * ry::Canvas::ScreenSize().x / hub->mainCamera->pixelSize().x, 2.0f);

    // One of them is gone but still listed: the handle moves onto the other.
    ry::Destroy(right.Get());
    host->RunFrames(2);
    ASSERT_EQ(gm->multilObjectSelected().size(), 2u);
    const ry::Vec2 rest = hub->mainCamera->WorldToScreen(left->position());
    const float toInput = ry::Canvas::ScreenSize().x / hub->mainCamera->pixelSize().x;
    EXPECT_NEAR(HandleOnScreen().x, rest.x * toInput, 2.0f);
    EXPECT_NEAR(HandleOnScreen().y, rest.y * toInput, 2.0f);

    // None left: the handle hides.
    ry::Destroy(left.Get());
    host->RunFrames(2);
    EXPECT_FALSE(ui->panelResizeObject->activeSelf());
}

}  // namespace
}  // namespace game::testing
