/*
 * Ties the three required columns of a character table to their fields; the static array outlives
 * the returned span.
 */
#include "game/data/data_character.hpp"

namespace game {

std::span<const CsvField<DataCharacter>> DataCharacter::CsvFields() {
    using D = DataCharacter;
    static constexpr CsvField<D> kFields[] = {
        CsvRequiredColumn<&D::bodyType>("bodyType"),
        CsvRequiredColumn<&D::mass>("mass"),
        CsvRequiredColumn<&D::health>("health"),
    };
    return kFields;
}

}  // namespace game
