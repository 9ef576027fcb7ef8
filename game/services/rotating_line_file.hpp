#pragma once
// Appending records, one text line each, to a file in the player's data folder
// that must neither grow without limit nor end in half a line. A line goes out
// in a single write; if the disk takes only part of it, the file is cut back to
// where the line began. Once the file would pass its size limit it is moved
// aside as "<file>.1" (replacing the one before, so one old file is kept) and a
// new one is started.

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// Appends `line` (no line break inside; one is added). False, with `error` set,
// when it could not be written whole; the file then holds what it held before.
bool AppendLineRotating(const std::string& file, std::string_view line, size_t rotateAtBytes, std::string* error);

}  // namespace game
