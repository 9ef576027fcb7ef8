#pragma once
// The plain line drawn along a connector's joint until the rope, bar, spring
// and elastic pieces have their own look (template "Other/PlainConnectorLine").
// Each frame it stretches its sprite from the joint's anchor to the connected
// anchor; when the joint is gone (broken or undone) the line goes too.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace ry {
class Joint;
}

namespace game {

class PlainConnectorLine : public ry::Component {
public:
    PlainConnectorLine() : ry::Component(kUpdate) {}

    void SetJoint(ry::Joint* joint);
    ry::Joint* joint() const { return joint_.Get(); }
    // Puts the line on the joint's anchors now (also done every frame).
    void Follow();

protected:
    void Update() override { Follow(); }

private:
    ry::Ref<ry::Joint> joint_;
};

}  // namespace game
