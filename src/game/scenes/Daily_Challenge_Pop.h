/*
 * Declares a popup whose calendar state is a month offset and a selected date; the cell ranges and
 * the cells themselves are worked out anew for each shown month. Load fills the public fields, and
 * BaseStart then binds the buttons and draws the first month from them.
 */
#pragma once
// The daily challenge's calendar: one month of day cells, the first offered
// day to today choosable, crowns on won days, the month's progress and medal
// star, and the start of the selected day's deal.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/ScenesManager/ButtonBindings.h"
#include "game/helpers/CalendarMonth.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
namespace Corvane {
class LocalizationText;
}
class DailyChallenge_Day;

class Daily_Challenge_Pop : public Corvane::ScenesManager::BaseScene {
    ENGINE_COMPONENT(Daily_Challenge_Pop)
public:
    // Six rows of seven: a 31-day month that begins in cell 6 ends in cell 36, which five rows
    // could not hold.
    static constexpr int kCells = 42;

    std::string daily_empty_template;
    std::string daily_disable_template;
    std::string daily_default_template;
    engine::GameObject* daily_transform = nullptr;
    // One entry for each cell index, null where the cell shows no day. SetVisibleDay replaces the
    // entries whenever it rebuilds the grid.
    std::vector<DailyChallenge_Day*> day_Button_List = std::vector<DailyChallenge_Day*>(kCells, nullptr);
    engine::Text* visible_Month_Text = nullptr;
    engine::Text* schedule_max_text = nullptr;
    engine::Text* visible_date_text = nullptr;
    Corvane::LocalizationText* history_accumulated_solved_text = nullptr;
    Corvane::LocalizationText* Solved_text = nullptr;
    Corvane::LocalizationText* start_Game_Text = nullptr;
    engine::Button* left_button = nullptr;
    engine::Button* right_button = nullptr;
    engine::Image* schedule_Image = nullptr;
    engine::Image* star_Image = nullptr;
    engine::Button* Start_Game_Button = nullptr;
    engine::GameObject* loading_picture = nullptr;
    engine::Image* crown_Image = nullptr;
    float full_schedule_width = 600;
    engine::Color gold_color{1, 0.94509804f, 0, 1};
    engine::Color silver_color{1, 1, 1, 1};
    engine::Color copper_color{1, 0.6f, 0, 1};
    engine::Color default_color{0, 0, 0, 0.39215687f};

    void Load(engine::TemplateContext& context) override;
    void BaseStart() override;
    // A deal may still arrive after this; the flag tells its callback not to start a game.
    void BaseDestroy() override { isDestroy = true; }

    void Left_Btn_Click();
    void Right_Btn_Click();
    void Start_Game_Btn_Click();
    void Ok_Btn_Click();

    // What a script or a test reads of the calendar.
    int MoveMonth() const { return move_month; }
    int64_t SelectDate() const { return select_date; }
    CalendarMonth ShownMonth() const;

private:
    int64_t GetNowDateTime() const;
    void SetValidValue(const CalendarMonth& shown);
    void SetVisibleDay(const CalendarMonth& shown);
    void SetVisibleMonth();
    void SetLeftRightButtonInteractable();
    void Day_Click_Compeleted(int index, bool sound);
    void SetUIData();
    void SetCurrentMonthData();
    void ReaderSelectDay();
    void Start_Game();
    static bool DateInTheSameMonth(int64_t date1, int64_t date2);

    // Inclusive cell indices, not day numbers.
    int visible_min_value = 0, visible_max_value = 0;
    int valid_min_value = 0, valid_max_value = 0;
    int64_t select_date = 0;
    // Months from the current one, 0 or below.
    int move_month = 0;
    int64_t start_Game_Date = 0;
    // The deal Start_Game hands to the table. Choosing a day without a record leaves the former
    // deal here until the start button clears it.
    std::vector<int> poker_array;
    // False while a deal is being asked for, which stops month changes and day choices.
    bool is_can_button = true;
    bool isDestroy = false;
    Corvane::ScenesManager::ButtonBindings clicks_;
};
