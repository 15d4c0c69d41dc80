/*
 * Runs the popup's answers around one stored callback. Load and the plain BaseStart prepare the
 * title and the clicks; the overload with a callback then keeps what the opener wants done. The
 * random-game and continue handlers run it before they close, and the exit handler closes without
 * it.
 */
#include "game/scenes/VegasModeConfirmPopup.h"

#include "engine/template/TemplateContext.h"
#include "framework/Localization/LocalizationText.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SlideEffect.h"
#include "game/datas/GameData.h"
#include "game/helpers/ButtonSound.h"
#include "game/scenes/GameControl.h"

#include <memory>

using Corvane::ScenesManager::MySceneManager;
using Corvane::ScenesManager::SlideEffect;

void VegasModeConfirmPopup::Load(engine::TemplateContext& c)
{
    c.RefComponent("title_text", title_text);
    clicks_.Load(c);
}

void VegasModeConfirmPopup::BaseStart()
{
    clicks_.Bind<VegasModeConfirmPopup>(gameObject(), this,
                                        {{"Random_Game_Btn_Click", &VegasModeConfirmPopup::Random_Game_Btn_Click},
                                         {"Continue_Btn_Click", &VegasModeConfirmPopup::Continue_Btn_Click},
                                         {"Exit_Btn_Click", &VegasModeConfirmPopup::Exit_Btn_Click}});
    SetTitle();
}

// Binds no clicks of its own and relies on the plain BaseStart for them.
void VegasModeConfirmPopup::BaseStart(std::function<void()> btn_Compelete)
{
    SetTitle();
    Btn_Compelete = std::move(btn_Compelete);
}

void VegasModeConfirmPopup::SetTitle()
{
    if (!title_text)
        return;
    // Reads the draw count of the game under way, not the setting: for Three_Card the title gets
    // "3", then "1".
    bool three = GameData::Get().currentGameDrawCardType == Draw_Card_Type::Three_Card;
    title_text->SetText({three ? "3" : "1", three ? "1" : "3"});
}

void VegasModeConfirmPopup::Random_Game_Btn_Click()
{
    PlayButtonSound();
    // The callback goes first because it changes the draw setting, which the new game is to start
    // with.
    if (Btn_Compelete)
        Btn_Compelete();
    if (GameControl* table = GameControl::Get())
        table->NewGame(false, GameType::Vegas_Game);
    MySceneManager::Get().CloseAll(std::make_shared<SlideEffect>());
}

void VegasModeConfirmPopup::Continue_Btn_Click()
{
    PlayButtonSound();
    // Calling an empty std::function throws, hence the test.
    if (Btn_Compelete)
        Btn_Compelete();
    MySceneManager::Get().Close(std::make_shared<SlideEffect>());
}

void VegasModeConfirmPopup::Exit_Btn_Click() { MySceneManager::Get().Close(std::make_shared<SlideEffect>()); }
