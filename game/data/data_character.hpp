#pragma once
// One body part of one human material: a row of a character file.

#include <span>

#include "game/core/enums/body_type.hpp"
#include "game/data/csv_serializer.hpp"

namespace game {

struct DataCharacter {
    BodyType bodyType = BodyType::Head;
    float mass = 0.0f;    // of the part's rigid body
    float health = 0.0f;  // of the part

    static std::span<const CsvField<DataCharacter>> CsvFields();
};

}  // namespace game
