/*
 * Runs a wearable item from creation to removal. On creation it finds its pieces by body part
 * name, keeps their joints and reads one armour health and material for the whole item. While the
 * item is loose, its pieces follow its size. Once a held piece touches a body part the item
 * covers, the joints go and the pieces are handed out to the matching parts of that human, which
 * happens at most once. From then on the pieces no longer hang under the item's root, so the root
 * destroys them itself when it goes, and goes itself when the last piece has reported its end.
 */
#include "game/characters/base_clothes.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/joint.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/characters/base_body_part_controller.hpp"
#include "game/characters/clothes_part_controller.hpp"
#include "game/characters/human_controller.hpp"
#include "game/data/csv_values.hpp"
#include "game/objects/item_stand_ins.hpp"
#include "game/services/game_event_log.hpp"

namespace game {

namespace {

// The names a piece goes by, the same as the human's parts (the head is the
// human's root, so only clothes have a child called "Head").
struct PartName {
    HumanPartKey key;
    const char* name;
};
// The flag in the key is true for the front limb and false for the back one. Parts that exist once
// are filed under true only, so a lookup of the head with false finds nothing.
constexpr PartName kPartNames[] = {
    {{BodyType::Head, true}, "Head"},
    {{BodyType::UpperBody, true}, "UpperBody"},
    {{BodyType::MiddleBody, true}, "MiddleBody"},
    {{BodyType::LowerBody, true}, "LowerBody"},
    {{BodyType::Arm, true}, "ArmFront"},
    {{BodyType::Arm, false}, "ArmBack"},
    {{BodyType::Hand, true}, "HandFront"},
    {{BodyType::Hand, false}, "HandBack"},
    {{BodyType::UpperLeg, true}, "UpperLegFront"},
    {{BodyType::UpperLeg, false}, "UpperLegBack"},
    {{BodyType::LowerLeg, true}, "LowerLegFront"},
    {{BodyType::LowerLeg, false}, "LowerLegBack"},
    {{BodyType::Foot, true}, "FootFront"},
    {{BodyType::Foot, false}, "FootBack"},
};

const char* NameOf(HumanPartKey key) {
    for (const PartName& p : kPartNames)
        if (p.key == key) return p.name;
    return "";
}

// The human's part for a key. A limb that came off has lost its force (which
// is how the human finds its parts) but is still the human's child by name.
BaseBodyPartController* HumanPart(HumanController& human, HumanPartKey key) {
    ry::GameObject* go = human.GetPart(key);
    if (!go) go = key.first == BodyType::Head ? &human.gameObject() : human.gameObject().FindChild(NameOf(key));
    // Null covers both a missing object and one without a body part controller; ApplyToHuman
    // treats the two alike and drops the piece.
    return go ? go->GetComponent<BaseBodyPartController>() : nullptr;
}

}  // namespace

void BaseClothes::ReadFields(ry::FieldReader& f, BaseClothes& c) {
    BaseObjectController::ReadFields(f, c);
    const std::string type = f.RequireString("clothesType");
    if (type.empty()) return;  // already reported as missing
    if (auto v = EnumFromName<ClothesType>(type))
        c.clothesType = *v;
    else
        f.Error("clothesType", "unknown clothes type \"" + type + "\" (Armor, Helmet, Trousers, Boots or Full)");
}

void BaseClothes::Awake() {
    BaseObjectController::Awake();
    ReadArmourRow();
    for (const PartName& p : kPartNames)
        if (ry::GameObject* piece = gameObject().FindRecursive(p.name)) dictPartClothes[p.key] = piece;
    if (dictPartClothes.empty())
        ry::LogError("clothes \"" + gameObject().name() + "\" (" + EnumToString(objectID) +
                     "): the template has no piece named like a body part; it can never be worn");
    // A piece without a joint gets no entry, so this map can be smaller than the map of pieces.
    for (const auto& [key, piece] : dictPartClothes)
        if (auto* joint = piece->GetComponent<ry::Joint>()) defPartJoint2Ds[key] = joint;
    // Entries stay in the map after their piece is destroyed, so the map's size can't tell how
    // many are left; this count does.
    piecesLeft_ = dictPartClothes.size();
}

void BaseClothes::ReadArmourRow() {
    const auto row = ReadDataRow();
    if (!row) return;  // already reported; the pieces stay fabric
    const std::string where = "dataItems, row " + EnumToString(objectID) + ", column ";
    float health = 0;
    // An empty cell is no error: it simply leaves the health at 0.
    CsvProblem problem = row->para1.empty() ? CsvProblem() : CsvReadValue(row->para1, health);
    if (!problem && !std::isfinite(health)) problem = "\"" + row->para1 + "\" is not a finite number";
    if (problem) {
        ry::LogError(where + "para1 (armour health): " + *problem + "; the clothes have no armour health");
        health = 0;
    }
    MaterialType material = MaterialType::Fabric;
    if (!row->para2.empty()) {
        if (CsvProblem bad = CsvReadValue(row->para2, material)) {
            ry::LogError(where + "para2 (armour material): " + *bad + "; the clothes are fabric");
            material = MaterialType::Fabric;
        }
    }
    armourHealth_ = health;
    // Material counts only together with health: an empty para1 beside a valid para2 still gives
    // fabric, while a health of 50 keeps the material read.
    armourMaterial_ = health > 0 ? material : MaterialType::Fabric;
}

void BaseClothes::OnDestroy() {
    BaseObjectController::OnDestroy();
    // Pieces still under the root go with it; only those moved out from under it need destroying
    // here.
    for (const auto& [key, piece] : dictPartClothes)
        if (ry::GameObject* go = piece.Get(); go && !go->IsChildOf(gameObject())) ry::Destroy(go);
}

void BaseClothes::PieceGone() {
    // The count is unsigned, so going below zero would wrap to a huge number and the item would
    // never be removed.
    if (piecesLeft_ > 0) --piecesLeft_;
    // When the item's own destruction takes the pieces along, the root is already going and must
    // not be destroyed again.
    if (piecesLeft_ == 0 && !gameObject().IsBeingDestroyed()) ry::Destroy(&gameObject());
}

void BaseClothes::Resize(float _scale) {
    BaseObjectController::Resize(_scale);
    // Must come after the base call, because the size is read back from the root's scale.
    FollowSize();
}

void BaseClothes::Clear() {
    BaseObjectController::Clear();
    FollowSize();
}

void BaseClothes::FollowSize() {
    // The sign only tells mirroring: a y scale of -2 counts as size 2.
    const float scale = std::fabs(gameObject().localScale().y);
    for (const auto& [key, piece] : dictPartClothes)
        if (auto* part = piece ? piece->GetComponent<ClothesPartController>() : nullptr; part && !part->IsWorn())
            part->FollowItemSize(scale);
}

bool BaseClothes::IsHoldingPart() const {
    for (const auto& [key, piece] : dictPartClothes)
        if (auto* part = piece ? piece->GetComponent<ClothesPartController>() : nullptr; part && part->IsHolding())
            return true;
    return false;
}

bool BaseClothes::Covers(BodyType type) const {
    // One side is enough: an item with only a front arm piece also reacts to the back arm.
    return dictPartClothes.contains({type, true}) || dictPartClothes.contains({type, false});
}

void BaseClothes::TouchedBodyPart(BaseBodyPartController& part) {
    // The held piece and the touched part need not match: holding the chest piece against an arm
    // works if the item has an arm piece.
    if (isApplyToHuman || !IsHoldingPart() || !Covers(part.GetBodyType())) return;
    if (HumanController* human = part.GetHumanControll()) ApplyToHuman(*human);
}

void BaseClothes::ApplyToHuman(HumanController& trTarget) {
    if (isApplyToHuman) return;
    // The finger lets go first: its drag joint sits on the piece it held.
    const ItemStandIns& hooks = ItemStandIns::Get();
    if (hooks.forceDropObject) hooks.forceDropObject();
    if (hooks.hideActionMenus) hooks.hideActionMenus();
    isApplyToHuman = true;

    // Done while the pieces are still under this root; after PutOn the recursion would no longer
    // reach them.
    gameObject().SetLayerRecursive(trTarget.gameObject().layer());
    // The joints go before the pieces are handed out, so that pieces moving to different parts
    // don't pull on each other.
    for (auto& [key, joint] : defPartJoint2Ds)
        if (joint) ry::Destroy(joint.Get());
    for (const auto& [key, piece] : dictPartClothes) {
        auto* clothesPart = piece ? piece->GetComponent<ClothesPartController>() : nullptr;
        if (!clothesPart) continue;
        if (BaseBodyPartController* part = HumanPart(trTarget, key)) {
            clothesPart->PutOn(*part, clothesType);
        } else {
            // The human has no such part (a template without it): nothing to wear it.
            ry::LogError("clothes \"" + gameObject().name() + "\": human \"" + trTarget.gameObject().name() +
                         "\" has no part \"" + NameOf(key) + "\"; that piece is left out");
            ry::Destroy(piece.Get());
        }
    }
    defPartJoint2Ds.clear();
    const ry::Vec2 at = trTarget.gameObject().position();
    GameEventLog::Emit("clothesWorn", {{"objectID", EnumToString(objectID)},
                                       {"human", EnumToString(trTarget.GetCharacterType())}, {"x", at.x}, {"y", at.y}});
}

}  // namespace game
