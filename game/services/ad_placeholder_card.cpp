#include "game/services/ad_placeholder_card.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene.hpp"
#include "engine/resources/instantiate.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

namespace {

constexpr const char* kTemplate = "UI/AdPlaceholderCard";
constexpr const char* kCanvas = "CanvasPopupGeneral";

const char* KindText(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "INTERSTITIAL AD";
        case AdFormat::Rewarded: return "REWARDED AD";
        case AdFormat::AppOpen: return "APP-OPEN AD";
        case AdFormat::Banner: return "BANNER AD";
    }
    return "AD";
}

}  // namespace

void ShowAdPlaceholderCard(GameMgr& hub, AdFormat format, float seconds) {
    ry::GameObject* canvas = hub.scene().Find(kCanvas);
    if (!canvas) {
        ry::LogWarning(std::string("ads: no \"") + kCanvas + "\" to put the placeholder card on");
        return;
    }
    ry::GameObject* card = ry::Instantiate(kTemplate, canvas);
    if (!card) return;  // the loader has said why
    card->SetLocalScale({1, 1});
    if (auto* rt = card->GetComponent<ry::RectTransform>()) {
        // Anchors on opposite corners with zero offsets make the card fill its parent whatever the
        // canvas size.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
    card->SetAsLastSibling();
    if (ry::GameObject* kind = card->FindRecursive("txt_kind"))
        if (auto* text = kind->GetComponent<ry::Text>()) text->text = KindText(format);
    // The card may be destroyed before the delay ends; the Ref then tests false and Destroy is
    // skipped, where a raw pointer would dangle.
    ry::Ref<ry::GameObject> shown(card);
    hub.DelayAction(seconds, [shown] {
        if (shown) shown->Destroy();
    });
}

}  // namespace game
