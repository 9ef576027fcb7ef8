#pragma once
// Registers every engine component type with ComponentRegistry::Get(), so that
// templates can name them. It sits with the host because it is the one place
// that knows every module; the modules themselves only know the registry.
// Safe to call more than once.

namespace ry {

void RegisterEngineComponents();

}  // namespace ry
