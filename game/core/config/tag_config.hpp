#pragma once
// Object tags the code compares against.

#include <string_view>

namespace game {

struct TagConfig {
    static constexpr std::string_view BodyPart = "BodyPart";
    static constexpr std::string_view Blade = "Blade";
    static constexpr std::string_view Ground = "Ground";
    static constexpr std::string_view Saw = "Saw";
    static constexpr std::string_view Untagged = "Untagged";
};

}  // namespace game
