#pragma once
// What every connecting tool shares: the joint the sandbox made, the item at
// each end (or the fixed world point of a tool hung from nothing), and the
// piece's life. Each frame the piece follows its two attachment points; it goes
// away by itself when the joint breaks or an end item dies, and when it goes
// (broken, undone, cleared) the joints it stands for go with it, so no item is
// ever left tied by a connection the player can no longer see.
//
// The look of each kind lives in its subclass: the sagging line of the rope
// and elastic (base_rope_controller.hpp), the rigid sprite of the lath, bar
// and spring (tool_fixed_distance_controller.hpp).

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/core/enums/object_id.hpp"
#include "game/objects/i_tool_connect.hpp"

namespace ry {
class FieldReader;
class GameObject;
class Joint;
}  // namespace ry

namespace game {

class ToolConnection : public ry::Component, public IToolConnect {
public:
    ToolConnection() : ry::Component(kUpdate) {}

    // Which tool this piece is (from its template).
    ObjectID objectID = ObjectID::None;

    void MakeConnection(ry::Joint* jointConnected, ry::GameObject* trTarget1, ry::GameObject* trTarget2,
                        ry::Vec2 anchorPos, ry::Vec2 connectAnchorPos) override;
    void MakeConnection(ry::Joint* jointConnected, ry::GameObject* trTarget1, ry::Vec2 fixedPos,
                        ry::Vec2 anchorPos) override;

    ry::Joint* jointConnect() const { return jointConnect_.Get(); }
    ry::GameObject* trPoint1() const { return trPoint1_.Get(); }
    // Null for a tool hung from a fixed world point.
    ry::GameObject* trPoint2() const { return trPoint2_.Get(); }
    bool toWorld() const { return toWorld_; }
    // The attachment points in world space, as the items stand now.
    ry::Vec2 StartPoint() const;
    ry::Vec2 EndPoint() const;
    // Something the piece stands for is gone: the joint (broken or removed),
    // the first item, or the second one of a tool between two items.
    bool ConnectionLost() const;

    static void ReadFields(ry::FieldReader& f, ToolConnection& c);

protected:
    // The ends are known: set up the look (and any extra joints).
    virtual void OnConnected() = 0;
    // Every frame while connected.
    virtual void Follow(ry::Vec2 start, ry::Vec2 end) = 0;
    // The piece is going: remove the joints it stands for. The base removes
    // the sandbox's joint; the small object that carried it stays for its own
    // undo step.
    virtual void ReleaseJoints();

    void Update() override;
    void OnDisable() override;

private:
    void Connect(ry::Joint* joint, ry::GameObject* first, ry::GameObject* second, ry::Vec2 fixedPoint, bool toWorld);
    // Leaves the scene, taking its joints along.
    void Remove();

    ry::Ref<ry::Joint> jointConnect_;
    ry::Ref<ry::GameObject> trPoint1_;
    ry::Ref<ry::GameObject> trPoint2_;
    ry::Vec2 fixedPoint_;
    bool toWorld_ = false;
    bool connected_ = false;
};

}  // namespace game
