/*
 * Reads typed, range-checked fields out of one JSON object and turns each problem into a line that
 * starts with its JSON path. The getters record a problem and return a usable value, or an empty
 * result for objects and lists, instead of stopping, so callers must look at the error list to
 * know whether reading succeeded. Nested readers extend the path and write to the same list. A
 * caller names the permitted keys through Allow and calls Finish once they are all known.
 */
#include "tools/synth/recipe_reader.hpp"

#include <algorithm>
#include <sstream>

namespace synth {
namespace {
std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

std::string ChoiceList(std::initializer_list<std::string_view> choices) {
    std::string out;
    for (auto c : choices) {
        if (!out.empty()) out += ", ";
        out += c;
    }
    return out;
}

std::string NumberText(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

// Keeps pointers to the JSON object and the error list, so both must outlive this reader and the
// readers made from it.
RecipeReader::RecipeReader(const nlohmann::json& object, std::string place,
                           std::vector<std::string>& errors)
    : object_(&object), place_(std::move(place)), errors_(&errors), allowed_{"comment"} {}

void RecipeReader::Allow(std::initializer_list<std::string_view> keys) {
    for (auto k : keys) allowed_.emplace_back(k);
}

// Compares the object's keys with what Allow has gathered so far; whether a field was actually
// read plays no part.
void RecipeReader::Finish() {
    for (const auto& [key, value] : object_->items()) {
        if (std::find(allowed_.begin(), allowed_.end(), key) == allowed_.end())
            Error(key, "unknown field " + Quoted(key));
    }
}

std::string RecipeReader::PlaceOf(std::string_view key) const {
    return place_ + "/" + std::string(key);
}

void RecipeReader::Error(std::string_view key, std::string_view problem) {
    errors_->push_back(PlaceOf(key) + ": " + std::string(problem));
}

const nlohmann::json* RecipeReader::Find(std::string_view key) const {
    auto it = object_->find(std::string(key));
    return it == object_->end() ? nullptr : &*it;
}

bool RecipeReader::Has(std::string_view key) const { return Find(key) != nullptr; }

// An absent field yields `def` without a report or a range check. A value out of range is reported
// and clamped: 12 with limits 0..10 adds an error and returns 10.
double RecipeReader::Number(std::string_view key, double def, double min, double max) {
    const auto* v = Find(key);
    if (!v) return def;
    if (!v->is_number()) {
        Error(key, "expected a number");
        return def;
    }
    double x = v->get<double>();
    if (x < min || x > max) {
        Error(key, NumberText(x) + " is outside " + NumberText(min) + ".." + NumberText(max));
        return std::clamp(x, min, max);
    }
    return x;
}

// The presence test comes first because Number would quietly take the default. `min` doubles as
// the fallback for a missing field or a wrong type.
double RecipeReader::RequireNumber(std::string_view key, double min, double max) {
    if (!Has(key)) {
        Error(key, "missing required number");
        return min;
    }
    return Number(key, min, min, max);
}

std::string RecipeReader::Choice(std::string_view key, std::string_view def,
                                 std::initializer_list<std::string_view> choices) {
    const auto* v = Find(key);
    if (!v) return std::string(def);
    if (!v->is_string()) {
        Error(key, "expected one of " + ChoiceList(choices));
        return std::string(def);
    }
    std::string s = v->get<std::string>();
    if (std::find(choices.begin(), choices.end(), s) == choices.end()) {
        Error(key, "unknown value " + Quoted(s) + " (expected one of " + ChoiceList(choices) + ")");
        return std::string(def);
    }
    return s;
}

// The first choice is the fallback after an error, so the list must not be empty.
std::string RecipeReader::RequireChoice(std::string_view key,
                                        std::initializer_list<std::string_view> choices) {
    if (!Has(key)) {
        Error(key, "missing (expected one of " + ChoiceList(choices) + ")");
        return std::string(*choices.begin());
    }
    return Choice(key, *choices.begin(), choices);
}

// `required` matters only for a missing field; one of the wrong shape is reported either way.
std::optional<RecipeReader> RecipeReader::Object(std::string_view key, bool required) {
    const auto* v = Find(key);
    if (!v) {
        if (required) Error(key, "missing required object");
        return std::nullopt;
    }
    if (!v->is_object()) {
        Error(key, "expected an object");
        return std::nullopt;
    }
    return RecipeReader(*v, PlaceOf(key), *errors_);
}

std::vector<RecipeReader> RecipeReader::ObjectArray(std::string_view key, bool required) {
    std::vector<RecipeReader> out;
    const auto* v = Find(key);
    if (!v) {
        if (required) Error(key, "missing required list");
        return out;
    }
    if (!v->is_array()) {
        Error(key, "expected a list of objects");
        return out;
    }
    for (size_t i = 0; i < v->size(); ++i) {
        std::string place = PlaceOf(key) + "/" + std::to_string(i);
        // A bad element is reported and skipped, so the result can be shorter than the JSON list.
        // Paths keep the original index: [{}, 3, {}] yields readers ending in /0 and /2. The path
        // is already complete here, so the message bypasses Error, which would append a key.
        if (!(*v)[i].is_object()) {
            errors_->push_back(place + ": expected an object");
            continue;
        }
        out.emplace_back((*v)[i], place, *errors_);
    }
    return out;
}

std::vector<double> RecipeReader::NumberArray(std::string_view key, double min, double max) {
    std::vector<double> out;
    const auto* v = Find(key);
    if (!v) return out;
    if (!v->is_array()) {
        Error(key, "expected a list of numbers");
        return out;
    }
    for (size_t i = 0; i < v->size(); ++i) {
        const auto& e = (*v)[i];
        std::string place = PlaceOf(key) + "/" + std::to_string(i);
        if (!e.is_number()) {
            errors_->push_back(place + ": expected a number");
            continue;
        }
        double x = e.get<double>();
        if (x < min || x > max) {
            errors_->push_back(place + ": " + NumberText(x) + " is outside " + NumberText(min) + ".." +
                               NumberText(max));
            x = std::clamp(x, min, max);
        }
        out.push_back(x);
    }
    return out;
}

}  // namespace synth
