// Where the form's controls stand when the window is resized.
#pragma once

#include "form/controls.h"

// Where the control stands in its container when the container's client
// area is ContainerSize (pixels at 96 DPI): kept by its anchors, and the two
// group boxes across the top by the window's width (FormResize).
TPlace ControlPlace(const TControlDesc& Desc, TExtent ContainerSize);
