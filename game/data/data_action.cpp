#include "game/data/data_action.hpp"

namespace game {

std::span<const CsvField<DataAction>> DataAction::CsvFields() {
    using D = DataAction;
    // A table without "isTwoState" simply has plain buttons.
    static constexpr CsvField<D> kFields[] = {
        CsvRequiredColumn<&D::actionId>("actionId"),
        CsvRequiredColumn<&D::name>("name"),
        CsvRequiredColumn<&D::spritePath>("spritePath"),
        CsvRequiredColumn<&D::category>("category"),
        CsvColumn<&D::isTwoState>("isTwoState"),
    };
    return kFields;
}

}  // namespace game
