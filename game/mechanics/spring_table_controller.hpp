#pragma once
// The spring table: a platform ("roof") on a slider over its base, held at its
// rest height by a relative joint as strong as the data row's para1, so that
// whatever lands on it is thrown back up. Every physics step the springs
// ("containSping") stretch with the roof and the two braces under
// "containDiagonal" fold as it sinks. Resizing scales how far the roof may
// sink.

#include "engine/core/ref.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/objects/base_object_controller.hpp"

namespace ry {
class SliderJoint;
class RelativeJoint;
}  // namespace ry

namespace game {

class SpringTableController : public BaseObjectController {
public:
    void Resize(float _scale) override;

    // Follows the roof with the springs and braces; runs every physics step.
    void FollowRoof();

    ry::SliderJoint* Slider() const { return sliderJointSpring.Get(); }
    ry::RelativeJoint* Spring() const { return relativeJoint_.Get(); }
    ry::Vec2 defLimitTranslation;      // (lower, upper) in the template
    ry::Vec2 currentLimitTransation;   // (lower, upper) after a resize
    float defLocalHeight = 0.0f;
    float percentSizeToDef = 1.0f;
    const float maxAngleDiagonal = 45.0f;

    static void ReadFields(ry::FieldReader& f, SpringTableController& c);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ry::Ref<ry::SliderJoint> sliderJointSpring;
    ry::Ref<ry::RelativeJoint> relativeJoint_;
    ry::Ref<ry::GameObject> trRoof;
    ry::Ref<ry::GameObject> trContainDiagonal;
    ry::Ref<ry::GameObject> trContainSpring;
    ry::Ref<ry::GameObject> trDiagonal1, trDiagonal2;
    float defLocalPosDiagonal = 0.0f;
    ry::TweenHandle everyStep_;
    bool armed_ = true;  // the next deep press twangs
};

}  // namespace game
