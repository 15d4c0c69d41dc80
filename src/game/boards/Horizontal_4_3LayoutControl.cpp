#include "game/boards/Horizontal_4_3LayoutControl.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "game/boards/Bottom.h"
#include "game/datas/GameData.h"

void Horizontal_4_3LayoutControl::Load(engine::TemplateContext& c)
{
    c.RefObject("ClosePokerRectTransform", ClosePokerRectTransform);
    c.RefObject("LicensingPokerRectTransform", LicensingPokerRectTransform);
    c.RefObject("CenterPokerRectTransform", CenterPokerRectTransform);
}

void Horizontal_4_3LayoutControl::Awake() { gameObject()->SetAnchoredPosition(kTablePosition); }

void Horizontal_4_3LayoutControl::SetLeftRight()
{
    bool rightHand = GameData::Get()._SettingData.isRightHand;
    // The stock's column keeps a wider margin to its edge than the foundations,
    // and the tableau leans away from it.
    engine::GameObject* left = rightHand ? LicensingPokerRectTransform : ClosePokerRectTransform;
    engine::GameObject* right = rightHand ? ClosePokerRectTransform : LicensingPokerRectTransform;
    float leftX = rightHand ? 90.0f : 120.0f;
    float rightX = rightHand ? -120.0f : -90.0f;
    float centerX = rightHand ? -40.0f : 30.0f;
    // The columns trade sides, so each hangs from the corner it is given, pivot included.
    if (left) {
        left->SetAnchors({0, 1}, {0, 1});
        left->SetPivot({0, 1});
        left->SetAnchoredPosition({leftX, kColumnTop});
    }
    if (right) {
        right->SetAnchors({1, 1}, {1, 1});
        right->SetPivot({1, 1});
        right->SetAnchoredPosition({rightX, kColumnTop});
    }
    if (CenterPokerRectTransform) {
        CenterPokerRectTransform->SetAnchoredPosition({centerX, kColumnTop});
        CenterPokerRectTransform->SetLocalScale({kCenterScale, kCenterScale});
    }
    if (auto* bottom = gameObject()->Root()->GetComponentInChildren<Bottom>(true))
        bottom->SetLeftRight();
}
