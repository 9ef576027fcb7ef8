#pragma once
// Registers every engine component type with ComponentRegistry::Get(), so that
// templates can name them. Safe to call more than once.

namespace ry {

void RegisterEngineComponents();

}  // namespace ry
