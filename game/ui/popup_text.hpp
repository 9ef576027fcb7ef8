#pragma once
// The floating text toast ("UI/PopupText"): one label, "txt_content".

#include <string>

#include "engine/core/ref.hpp"
#include "game/ui/base_ui.hpp"

namespace ry {
class Text;
}

namespace game {

class PopupText : public BaseUI {
public:
    PopupText() = default;

    void SetContent(const std::string& _content);
    // Back to the object pool.
    void Despawn();

    ry::Ref<ry::Text> txt_content;

protected:
    void GetAllComponents() override;
};

}  // namespace game
