#pragma once
// The classes of the pages over a level that scene files may name.
namespace vt {
class ComponentRegistry;
}

void registerPageComponents(vt::ComponentRegistry& registry);
