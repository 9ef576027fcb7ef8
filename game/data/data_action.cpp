#include "game/data/data_action.hpp"

namespace game {

std::span<const CsvField<DataAction>> DataAction::CsvFields() {
    using D = DataAction;
    static constexpr CsvField<D> kFields[] = {
        CsvColumn<&D::actionId>("actionId"),
        CsvColumn<&D::name>("name"),
        CsvColumn<&D::spritePath>("spritePath"),
        CsvColumn<&D::category>("category"),
        CsvColumn<&D::isTwoState>("isTwoState"),
    };
    return kFields;
}

}  // namespace game
