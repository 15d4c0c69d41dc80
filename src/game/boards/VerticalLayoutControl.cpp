#include "game/boards/VerticalLayoutControl.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/boards/Bottom.h"
#include "game/datas/GameData.h"

void VerticalLayoutControl::Load(engine::TemplateContext& c)
{
    c.RefObjects("LeftRectTransforms", LeftRectTransforms);
    c.RefObjects("RightRectTransforms", RightRectTransforms);
}

void VerticalLayoutControl::SetLeftRight()
{
    auto& list = GameData::Get()._SettingData.isRightHand ? RightRectTransforms : LeftRectTransforms;
    for (engine::GameObject* o : list)
        if (o) {
            o->SetAsFirstSibling();
            // Sibling order tells a layout group nothing by itself.
            engine::LayoutRebuilder::MarkForRebuild(o->Parent());
        }
    // The controller may sit on the row it orders; the bar is elsewhere on the screen.
    if (auto* bottom = gameObject()->Root()->GetComponentInChildren<Bottom>(true))
        bottom->SetLeftRight();
}
