#pragma once
// The base of the four powers, the touch effects of the Power menu: the
// sandbox spawns a power's object from the pool at the finger and returns it
// (pull, fire) or leaves it to its own timed despawn (blast, lightning).
// Powers are not items: nothing selects, saves or undoes them. Being spawned
// (enabled) and being returned to the pool (disabled) are their only triggers.
//
// Tuning comes from the power's data row: damage, and para1 the radius of
// effect at scale 1; each kind reads the rest of its numbers itself.

#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "game/core/enums/object_id.hpp"
#include "game/data/data_weapon.hpp"

namespace ry {
class FieldReader;
class GameObject;
}  // namespace ry

namespace game {

class BasePowerItemController : public ry::Component {
public:
    ObjectID objectID = ObjectID::None;
    float damage = 0.0f;
    float radiusEffect = 0.0f;  // world units at scale 1

    // Template field: objectID.
    static void ReadFields(ry::FieldReader& f, BasePowerItemController& c);

    // Sets what a collider belongs to burning: flesh through its effects,
    // anything else through its item interface. Objects that cannot burn are
    // left alone.
    static void SetAlight(ry::GameObject& target);

protected:
    // Reads the data row once, when the object is made; pooled copies keep it.
    void Awake() override;
    // The kind's own columns of the row.
    virtual void ReadTuning(const DataWeapon&) {}

    // A para column as a number of at least 0; an error naming the row and
    // column, and 0 (a harmless power), when it is empty or not a number.
    float ReadNumber(const std::string& cell, const char* column) const;
};

}  // namespace game
