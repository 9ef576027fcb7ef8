#pragma once
// Reads one JSON object of a sound recipe, remembering where it sits in the
// file ("/layers/2/filter") so every problem can name its place. Unknown field
// names are errors too: a typo in a recipe should not silently change a sound.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace synth {

class RecipeReader {
public:
    RecipeReader(const nlohmann::json& object, std::string place, std::vector<std::string>& errors);

    // Fields this object may have besides "comment"; any other key is reported by Finish().
    void Allow(std::initializer_list<std::string_view> keys);
    void Finish();

    bool Has(std::string_view key) const;
    double Number(std::string_view key, double def, double min, double max);
    double RequireNumber(std::string_view key, double min, double max);
    // One of `choices`; `def` when absent.
    std::string Choice(std::string_view key, std::string_view def,
                       std::initializer_list<std::string_view> choices);
    std::string RequireChoice(std::string_view key, std::initializer_list<std::string_view> choices);

    // Nested object / array element readers; nullopt (after reporting) when the
    // field is missing or has the wrong shape.
    std::optional<RecipeReader> Object(std::string_view key, bool required);
    std::vector<RecipeReader> ObjectArray(std::string_view key, bool required);
    std::vector<double> NumberArray(std::string_view key, double min, double max);

    void Error(std::string_view key, std::string_view problem);
    const std::string& place() const { return place_; }

private:
    std::string PlaceOf(std::string_view key) const;
    const nlohmann::json* Find(std::string_view key) const;

    const nlohmann::json* object_;
    std::string place_;
    std::vector<std::string>* errors_;
    std::vector<std::string> allowed_;
};

}  // namespace synth
