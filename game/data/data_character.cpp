#include "game/data/data_character.hpp"

namespace game {

std::span<const CsvField<DataCharacter>> DataCharacter::CsvFields() {
    using D = DataCharacter;
    static constexpr CsvField<D> kFields[] = {
        CsvColumn<&D::bodyType>("bodyType"),
        CsvColumn<&D::mass>("mass"),
        CsvColumn<&D::health>("health"),
    };
    return kFields;
}

}  // namespace game
