#pragma once
// The world's sorting layers, back to front, named in assets/data/sorting_layers.json
// (like the physics layers): the engine keeps only their order and names, and
// renderers hold a layer's index. Layer 0 is the backmost; a renderer nobody
// placed sits there.
//
//   {"layers": ["Default", "Back", "Front"]}

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ry {

class FieldReader;
class RenderComponent;

class SortingLayers {
public:
    // Sort keys hold a layer in 16 bits; the topmost value is kept for overlays
    // that draw over every named layer.
    static constexpr int kMaxCount = 1000;
    static constexpr int kOverlayLayer = 32767;

    // Lookups load the layer file first if nothing is loaded yet.
    // The index of a name, or nullopt when no layer has that name.
    static std::optional<int> IndexOf(std::string_view name);
    // The name of an index ("" outside the list).
    static const std::string& NameOf(int index);
    static int Count();
    // "Default, Back, Front": what an error message offers instead of a wrong name.
    static std::string NameList();

    // Replaces the layers with those of a layer file. On failure nothing changes
    // and `error` names the file, the place and the problem.
    static bool LoadFile(const std::string& path, std::string* error);
    // Parses layer JSON text (`source` names it in errors).
    static bool LoadText(std::string_view text, const std::string& source, std::string* error);
    // Loads assets/data/sorting_layers.json once; later calls do nothing. A
    // missing or broken file is logged and leaves the single layer "Default".
    static void EnsureLoaded();
    // Back to the unloaded state (the single layer "Default").
    static void ResetToBuiltIn();

private:
    static std::vector<std::string> names_;
    static bool loaded_;
};

// A template's "sortingLayer" field (a layer name) onto a renderer; a name no
// layer has is reported on the field, with the names there are.
void ReadSortingLayer(FieldReader& f, RenderComponent& renderer);

}  // namespace ry
