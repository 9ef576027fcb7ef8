#include "game/data/data_weapon.hpp"

namespace game {

std::span<const CsvField<DataWeapon>> DataWeapon::CsvFields() {
    using D = DataWeapon;
    // Without one of the required columns every row would be wrong in the same
    // silent way; the others have defaults that mean something (no spawn
    // rotation, shown in the menu, no parameter).
    static constexpr CsvField<D> kFields[] = {
        CsvRequiredColumn<&D::id>("id"),
        CsvRequiredColumn<&D::name>("name"),
        CsvRequiredColumn<&D::mass>("mass"),
        CsvRequiredColumn<&D::damage>("damage"),
        CsvRequiredColumn<&D::groupType>("groupType"),
        CsvRequiredColumn<&D::spriteUIPath>("spriteUIPath"),
        CsvRequiredColumn<&D::prefabPath>("prefabPath"),
        CsvColumn<&D::rotationSpawnZ>("rotationSpawnZ"),
        CsvColumn<&D::isHideItem>("isHideItem"),
        CsvColumn<&D::para1>("para1"),
        CsvColumn<&D::para2>("para2"),
        CsvColumn<&D::para3>("para3"),
        CsvColumn<&D::para4>("para4"),
        CsvColumn<&D::para5>("para5"),
    };
    return kFields;
}

}  // namespace game
