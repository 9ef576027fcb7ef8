#pragma once
// Template component types of the render module: "SpriteRenderer", "Camera",
// "SplineLine", "TextRenderer". Fields (all optional unless noted):
//   SpriteRenderer: sprite ("UI/gold" or "sheet,name"), color, sortingLayer
//                   (a name from data/sorting_layers.json), sortingOrder,
//                   drawMode ("Simple"|"Sliced"|"Tiled"), size [w, h]
//   Camera:         orthographicSize, rendersScene, depth, background
//   SplineLine:     start, end, startControl, endControl, startWidth, endWidth,
//                   color, useWorldSpace, segments, sortingLayer, sortingOrder
//   TextRenderer:   text, size, color, hAlign ("Left"|"Center"|"Right"),
//                   vAlign ("Top"|"Middle"|"Bottom"), box [w, h],
//                   sortingLayer, sortingOrder

namespace ry {

class ComponentRegistry;
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace ry
