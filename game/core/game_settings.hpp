#pragma once
// Build settings that are data rather than code: values such as the store page
// address live in the optional file assets/data/settings.json (an object of
// strings, numbers and booleans). Every read names its built-in default, which
// applies when the file or the key is missing. A broken file is reported once,
// naming the file and the place, and the defaults are used.

#include <string>
#include <string_view>

namespace game {

class GameSettings {
public:
    static std::string GetString(std::string_view key, std::string_view def);
    static double GetNumber(std::string_view key, double def);
    // The same for a number that must lie in [min, max] to make sense (a delay
    // of 1e300 seconds would overflow the float timer it feeds): outside it is
    // reported and `def` is used.
    static double GetNumber(std::string_view key, double def, double min, double max);

    // Replaces the file's contents (tests, tools). Takes JSON text; reports and
    // ignores text that is not a JSON object.
    static void LoadFromText(std::string_view jsonText, std::string_view sourceName);
    // Forgets loaded values; the file is read again on the next use.
    static void Reset();
};

}  // namespace game
