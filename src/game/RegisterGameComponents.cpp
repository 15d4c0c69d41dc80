/*
 * Enters the game's component types in the engine's registry, in one pass that repeated calls
 * skip. It has to run before a template naming one of these types is built; the loading screen, on
 * which SoliatireApp looks for a LoadingCanvas, is an early case. The list is kept by hand, so a
 * new component that templates name needs both its include and its line here.
 */
#include "game/RegisterGameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/SoliatireApp.h"
#include "game/boards/Bottom.h"
#include "game/boards/FocusRing.h"
#include "game/boards/HandLayoutControl.h"
#include "game/boards/Hint_Guang.h"
#include "game/boards/HorizontalLayoutControl.h"
#include "game/boards/Horizontal_4_3LayoutControl.h"
#include "game/boards/LightMagicControl.h"
#include "game/boards/Poker.h"
#include "game/boards/Poker_Stack.h"
#include "game/boards/TipInformationManage.h"
#include "game/boards/VerticalLayoutControl.h"
#include "game/boards/WinnableNotice.h"
#include "game/layouts/BannerOffsetSizePannel.h"
#include "game/layouts/BannerPositionPanenl.h"
#include "game/layouts/BannerSizePannel.h"
#include "game/layouts/BottomPositionPannel.h"
#include "game/layouts/BottomSizePannel.h"
#include "game/layouts/SafeAreaBottomOffsetSizePannel.h"
#include "game/layouts/SafeAreaPositionPannel.h"
#include "game/layouts/SafeAreaSizePannel.h"
#include "game/layouts/SafeAreaTopOffsetSizePannel.h"
#include "game/scenes/ChangeBkPop.h"
#include "game/scenes/Daily_Challenge_Pop.h"
#include "game/scenes/GameControl.h"
#include "game/scenes/GameWinPop.h"
#include "game/scenes/Help_Part_Pop.h"
#include "game/scenes/MagicVideoScene.h"
#include "game/scenes/NewGameCanvas.h"
#include "game/scenes/SetCanvas.h"
#include "game/scenes/StartScreen.h"
#include "game/scenes/StatisticsCanvas.h"
#include "game/scenes/VegasModeConfirmPopup.h"
#include "game/uis/DailyChallenge_Day.h"
#include "game/uis/LoadingCanvas.h"
#include "game/uis/ParticleEffect.h"
#include "game/uis/ThemeModel.h"

void RegisterGameComponents()
{
    // The flag lasts for the whole process and is a plain bool without a lock, so calls must not
    // overlap on two threads.
    static bool done = false;
    if (done)
        return;
    done = true;
    ENGINE_REGISTER(SoliatireApp);
    ENGINE_REGISTER(StartScreen);
    ENGINE_REGISTER(GameControl);
    ENGINE_REGISTER(ParticleEffect);
    ENGINE_REGISTER(NewGameCanvas);
    ENGINE_REGISTER(VegasModeConfirmPopup);
    ENGINE_REGISTER(MagicVideoScene);
    ENGINE_REGISTER(GameWinPop);
    ENGINE_REGISTER(StatisticsCanvas);
    ENGINE_REGISTER(SetCanvas);
    ENGINE_REGISTER(Help_Part_Pop);
    ENGINE_REGISTER(ChangeBkPop);
    ENGINE_REGISTER(ThemeModel);
    ENGINE_REGISTER(Daily_Challenge_Pop);
    ENGINE_REGISTER(DailyChallenge_Day);
    ENGINE_REGISTER(Poker);
    ENGINE_REGISTER(Poker_Stack);
    ENGINE_REGISTER(Bottom);
    ENGINE_REGISTER(WinnableNotice);
    ENGINE_REGISTER(TipInformationManage);
    ENGINE_REGISTER(LightMagicControl);
    ENGINE_REGISTER(HandLayoutControl);
    ENGINE_REGISTER(Hint_Guang);
    ENGINE_REGISTER(FocusRing);
    // Types are registered together, whatever the screen, because the table template is picked at
    // run time and can change on a turn or resize. A landscape screen of 2048 by 1536 has the
    // ratio 1.33 and gets Horizontal_4_3/PlayScene, while 1920 by 1080 has 1.78 and gets
    // Horizontal/PlayScene.
    ENGINE_REGISTER(VerticalLayoutControl);
    ENGINE_REGISTER(HorizontalLayoutControl);
    ENGINE_REGISTER(Horizontal_4_3LayoutControl);
    ENGINE_REGISTER(LoadingCanvas);
    ENGINE_REGISTER(BannerOffsetSizePannel);
    // The macro is given nothing but the type, so the class's exact spelling matters: renaming one
    // means checking the templates that name it.
    ENGINE_REGISTER(BannerPositionPanenl);
    ENGINE_REGISTER(BannerSizePannel);
    ENGINE_REGISTER(BottomPositionPannel);
    ENGINE_REGISTER(BottomSizePannel);
    ENGINE_REGISTER(SafeAreaBottomOffsetSizePannel);
    ENGINE_REGISTER(SafeAreaPositionPannel);
    ENGINE_REGISTER(SafeAreaSizePannel);
    ENGINE_REGISTER(SafeAreaTopOffsetSizePannel);
}
