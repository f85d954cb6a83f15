#pragma once
// Filled rounded rectangles and circles cut into pieces a software rasteriser shades cheaply.
// ImGui fills a convex shape as one fan of long slivers from its first corner, so Mesa's
// llvmpipe shades most 4x4 blocks inside it several times over, once per sliver that crosses
// them; the big translucent driving controls made that a good part of a level's frame. Here a
// rounded rectangle's middle and sides are plain rectangles and each corner is a small fan of
// its own; a circle is four such corners around its centre. A one-pixel fringe along the arcs
// fades out as ImGui's anti-aliasing does.
#include <imgui.h>

namespace vt {

// Same meaning as ImDrawList::AddRectFilled with rounding: `corners` takes ImDrawFlags_RoundCorners*
// (0 means all four).
void fillRoundedRect(ImDrawList& list, ImVec2 p0, ImVec2 p1, ImU32 color, float radius, ImDrawFlags corners = 0);

void fillCircle(ImDrawList& list, ImVec2 centre, float radius, ImU32 color);

}  // namespace vt
