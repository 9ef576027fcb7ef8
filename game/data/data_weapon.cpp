#include "game/data/data_weapon.hpp"

namespace game {

std::span<const CsvField<DataWeapon>> DataWeapon::CsvFields() {
    using D = DataWeapon;
    static constexpr CsvField<D> kFields[] = {
        CsvColumn<&D::id>("id"),
        CsvColumn<&D::name>("name"),
        CsvColumn<&D::mass>("mass"),
        CsvColumn<&D::damage>("damage"),
        CsvColumn<&D::groupType>("groupType"),
        CsvColumn<&D::spriteUIPath>("spriteUIPath"),
        CsvColumn<&D::prefabPath>("prefabPath"),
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
