#pragma once
// Template names of the screen UI components (an Image's kind is "imageType":
// "type" names the component): Canvas, RectTransform, Image, Text,
// Button, Slider, ScrollView, RectMask2D, EventTrigger, HorizontalLayoutGroup,
// VerticalLayoutGroup, GridLayoutGroup.

namespace ry {

class ComponentRegistry;

void RegisterUIComponents(ComponentRegistry& registry);

}  // namespace ry
