/*
 * Loads a power's shared numbers from its item row and sets touched things alight. Awake finds the
 * row by objectID, takes damage, reads para1 through ReadNumber and hands the row to ReadTuning,
 * where a subclass can read its own columns with the same checks. Without data or a row it logs
 * and returns early, so the fields keep their defaults and ReadTuning is not called.
 */
#include "game/mechanics/base_power_item_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "game/data/csv_values.hpp"
#include "game/data/game_data_mgr.hpp"
#include "game/objects/i_effect_human.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/objects/item_data_source.hpp"

namespace game {

namespace {

std::string Describe(const ry::GameObject& go, ObjectID id) {
    return "power \"" + go.name() + "\" (" + DescribeEnum(id) + ")";
}

}  // namespace

void BasePowerItemController::ReadFields(ry::FieldReader& f, BasePowerItemController& c) {
    ReadObjectIDField(f, c.objectID);
}

void BasePowerItemController::Awake() {
    const GameDataMgr* data = ItemDataSource();
    if (!data) {
        ry::LogError(Describe(gameObject(), objectID) + ": the item data is not loaded; the power does nothing");
        return;
    }
    auto it = data->dictDataWeapons.find(objectID);
    if (it == data->dictDataWeapons.end()) {
        ry::LogError(Describe(gameObject(), objectID) + ": dataItems has no row for this power; it does nothing");
        return;
    }
    damage = it->second.damage;
    radiusEffect = ReadNumber(it->second.para1, "para1 (radius)");
    // Comes last, so damage and radiusEffect are already set when a subclass's override runs.
    ReadTuning(it->second);
}

float BasePowerItemController::ReadNumber(const std::string& cell, const char* column) const {
    float value = 0;
    CsvProblem problem = cell.empty() ? CsvProblem("the cell is empty") : CsvReadValue(cell, value);
    // Negated so that NaN is turned away along with negative numbers.
    if (!problem && !(value >= 0)) problem = "\"" + cell + "\" is negative";
    if (!problem) return value;
    ry::LogError("dataItems, row " + EnumToString(objectID) + ", column " + column + ": " + *problem + "; " +
                 Describe(gameObject(), objectID) + " uses 0");
    return 0;
}

void BasePowerItemController::SetAlight(ry::GameObject& target) {
    // Finding flesh does not end the search: a target with both interfaces gets both calls.
    if (auto* flesh = target.GetComponent<IEffectHuman>()) flesh->StartBurn(nullptr);
    // A collider on a child of an item (a blade, a wheel) stands for the item.
    IGeneralObject* item = target.GetComponent<IGeneralObject>();
    // The attached body is tried only when the target itself has no item interface; a collider
    // without a body leaves item null.
    if (!item)
        if (auto* collider = target.GetComponent<ry::Collider>(); collider && collider->attachedRigidbody())
            item = collider->attachedRigidbody()->gameObject().GetComponent<IGeneralObject>();
    if (item) item->StartBurn();
}

}  // namespace game
