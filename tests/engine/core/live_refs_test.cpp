// Walking a list of handles yields only the objects still alive.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene.hpp"

namespace ry {
namespace {

TEST(LiveRefsTest, SkipsGoneObjectsAtTheStartInTheMiddleAndAtTheEnd) {
    Scene scene;
    std::vector<GameObject*> made;
    for (int i = 0; i < 5; ++i) made.push_back(scene.CreateObject("o" + std::to_string(i)));
    std::vector<Ref<GameObject>> list(made.begin(), made.end());
    // The list is now o0, o1, empty, o2, o3, o4. Destroying o0, o2 and o4 leaves gaps at both ends
    // and two adjacent ones in the middle.
    list.insert(list.begin() + 2, Ref<GameObject>());  // an empty handle
    for (int i : {0, 2, 4}) made[static_cast<size_t>(i)]->Destroy();
    // Destroy only queues, so the handles would still yield all five objects without this flush.
    scene.FlushDestroys();

    std::vector<std::string> seen;
    for (GameObject* o : LiveRefs(list)) seen.push_back(o->name());
    EXPECT_EQ(seen, (std::vector<std::string>{"o1", "o3"}));

    std::vector<Ref<GameObject>> none;
    // The body must not run for an empty list.
    for (GameObject* o : LiveRefs(none)) ADD_FAILURE() << o->name();
}

}  // namespace
}  // namespace ry
