#pragma once
// The theme picker: three tabs of tiles, card backs, face sets and table
// backgrounds, from the theme catalogue. A tapped tile applies at once to the
// table beneath. On the back and background tabs the camera tile asks the
// device's gallery for a photo, which is made into a back or a background
// off the main thread while its tile shows the waiting sign.
#include "engine/core/ComponentRegistry.h"
#include "engine/routine/Routine.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/ScenesManager/ButtonBindings.h"
#include "game/helpers/PhotoTheme.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class GraphicRaycaster;
} // namespace engine
namespace Corvane::UIExtensions {
class TransformComplex;
}
class ThemeModel;

class ChangeBkPop : public Corvane::ScenesManager::BaseScene {
    ENGINE_COMPONENT(ChangeBkPop)
public:
    engine::GraphicRaycaster* graphicRaycaster = nullptr;
    engine::GameObject* Card_Bg_Content = nullptr;
    engine::GameObject* Card_Front_Content = nullptr;
    engine::GameObject* Desktop_Content = nullptr;
    Corvane::UIExtensions::TransformComplex* Card_Background_Button = nullptr;
    Corvane::UIExtensions::TransformComplex* Card_Front_Button = nullptr;
    Corvane::UIExtensions::TransformComplex* Desktop_Background_Button = nullptr;
    engine::GameObject* Card_Bg_Panel = nullptr;
    engine::GameObject* Card_Front_Panel = nullptr;
    engine::GameObject* Desktop_Panel = nullptr;
    std::vector<ThemeModel*> card_bg_model_list;
    std::vector<ThemeModel*> card_front_model_list;
    std::vector<ThemeModel*> desktop_bg_model_list;

    void Load(engine::TemplateContext& context) override;
    void BaseStart() override;
    void BaseDestroy() override;

    void Card_Background_Click();
    void Card_Front_Click();
    void Desktop_Background_Click();
    void LoadPokerBackground(int index, const std::string& file_name);
    void LoadPlayBackground(int index, const std::string& file_name);
    void LoadPokerBackground();
    void LoadPlayBackground();
    void LoadFrontModel();
    engine::Routine StartRunning(bool start_running);
    void Card_Background_Camera_Click();
    void Desktop_Background_Camera_Click();
    engine::Routine UpdateCardBackgroundCamera(std::string filePath);
    engine::Routine UpdateDestopBackgroundCamera(std::string filePath);
    void Ok_Btn_Click();

private:
    enum class PhotoKind { CardBack, Background };
    engine::Routine Opening();
    void ShowTab(int tab);
    ThemeModel* MakeTile(const char* templateName, engine::GameObject* content, int index, const std::string& file,
                         void (*apply)(int), std::vector<ThemeModel*>& list);
    engine::Routine UsePhoto(std::string filePath, PhotoKind kind);
    void PickPhoto(PhotoKind kind);
    void SetTouch(bool on);
    // Saves the made picture (a toast when there is none); false when nothing changed.
    bool StorePhoto(const PhotoTheme::Result& result, bool back, const std::string& filePath);
    // The tab's new photo tile, second among its tiles and marked.
    ThemeModel* ReplacePhotoTile(bool back);

    Corvane::ScenesManager::ButtonBindings clicks_;
    bool processing_ = false;
    ThemeModel* walkingOn_ = nullptr; // the tile the thumbnail walk waits for
};
