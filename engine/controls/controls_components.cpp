/*
 * Adds TouchDrivingControls, the one behaviour registered here, to the component registry it is
 * given.
 */
#include "engine/controls/controls_components.h"

#include "engine/controls/touch_controls.h"
#include "engine/scene/component_registry.h"

namespace vt {

void registerControlsComponents(ComponentRegistry& registry) { registry.add<TouchDrivingControls>(); }

}  // namespace vt
