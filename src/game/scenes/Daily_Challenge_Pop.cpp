/*
 * Runs a month calendar in which each offered day leads to a card deal. BaseStart chooses the
 * selected date, derives move_month from it and builds the cells; the arrow buttons change
 * move_month and rebuild them. SetValidValue must run before cells are built or tapped, because
 * its index ranges decide which cells show a day and which can be chosen. Choosing a day writes
 * select_date, which the start button uses to find a stored deal in ChallengeData or to ask
 * SolutionHelper for one. While such a request is pending, is_can_button locks the calendar.
 */
#include "game/scenes/Daily_Challenge_Pop.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CorvaneSprites/SpriteHelper.h"
#include "framework/Localization/LocalizationHelper.h"
#include "framework/Localization/LocalizationText.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SlideEffect.h"
#include "game/datas/ChallengeData.h"
#include "game/datas/GameData.h"
#include "game/helpers/AnalyticsHelper.h"
#include "game/helpers/ButtonSound.h"
#include "game/helpers/DateTicks.h"
#include "game/helpers/SolutionHelper.h"
#include "game/scenes/GameControl.h"
#include "game/uis/DailyChallenge_Day.h"

#include <algorithm>
#include <memory>

using Corvane::ScenesManager::MySceneManager;

void Daily_Challenge_Pop::Load(engine::TemplateContext& c)
{
    daily_empty_template = c.String("daily_empty_template", daily_empty_template);
    daily_disable_template = c.String("daily_disable_template", daily_disable_template);
    daily_default_template = c.String("daily_default_template", daily_default_template);
    c.RefObject("daily_transform", daily_transform);
    c.RefComponent("visible_Month_Text", visible_Month_Text);
    c.RefComponent("schedule_max_text", schedule_max_text);
    c.RefComponent("visible_date_text", visible_date_text);
    c.RefComponent("history_accumulated_solved_text", history_accumulated_solved_text);
    c.RefComponent("Solved_text", Solved_text);
    c.RefComponent("start_Game_Text", start_Game_Text);
    c.RefComponent("left_button", left_button);
    c.RefComponent("right_button", right_button);
    c.RefComponent("schedule_Image", schedule_Image);
    c.RefComponent("star_Image", star_Image);
    c.RefComponent("Start_Game_Button", Start_Game_Button);
    c.RefObject("loading_picture", loading_picture);
    c.RefComponent("crown_Image", crown_Image);
    full_schedule_width = c.Float("full_schedule_width", full_schedule_width);
    gold_color = c.ColorValue("gold_color", gold_color);
    silver_color = c.ColorValue("silver_color", silver_color);
    copper_color = c.ColorValue("copper_color", copper_color);
    default_color = c.ColorValue("default_color", default_color);
    clicks_.Load(c);
}

// Today, but never earlier than the first offered day. A device clock set before that day would
// otherwise put the first offered month ahead of the current one, where move_month, which never
// rises above 0, could not reach it.
int64_t Daily_Challenge_Pop::GetNowDateTime() const
{
    int64_t now = DateTicks::Now();
    int64_t first = ChallengeData::Get().FirstDay();
    return now < first ? first : now;
}

// Counts from the current month: 0 is this month, -1 the one before it.
CalendarMonth Daily_Challenge_Pop::ShownMonth() const
{
    return CalendarMonth::Of(GetNowDateTime()).Shifted(move_month);
}

bool Daily_Challenge_Pop::DateInTheSameMonth(int64_t date1, int64_t date2)
{
    return CalendarMonth::Of(date1).MonthsUntil(CalendarMonth::Of(date2)) == 0;
}

void Daily_Challenge_Pop::BaseStart()
{
    clicks_.Bind<Daily_Challenge_Pop>(gameObject(), this,
                                      {{"Left_Btn_Click", &Daily_Challenge_Pop::Left_Btn_Click},
                                       {"Right_Btn_Click", &Daily_Challenge_Pop::Right_Btn_Click},
                                       {"Start_Game_Btn_Click", &Daily_Challenge_Pop::Start_Game_Btn_Click},
                                       {"Ok_Btn_Click", &Daily_Challenge_Pop::Ok_Btn_Click}});
    ChallengeData& challenge = ChallengeData::Get();
    const int64_t now = GetNowDateTime();
    start_Game_Date = challenge.FirstDay();
    select_date = DateTicks::DateOf(now);
    // After a challenge game the calendar shows its day, if the calendar can show it.
    if (GameData::Get().gameType == GameType::Challenge_Game) {
        int64_t played = DateTicks::DateOf(challenge.current_play_date);
        if (played >= start_Game_Date && played <= DateTicks::DateOf(now))
            select_date = played;
    }
    // Zero or negative: with today in March and a played day in January of that year it is -2. It
    // must be set before ShownMonth is asked for.
    move_month = CalendarMonth::Of(now).MonthsUntil(CalendarMonth::Of(select_date));
    CalendarMonth shown = ShownMonth();
    SetVisibleDay(shown);
    // Turns a day into its cell index: day 15 in a month whose first day sits in cell 3 gives 15 +
    // 3 - 1 = 17.
    Day_Click_Compeleted(DateTicks::ToCivil(select_date).day + visible_min_value - 1, false);
    SetLeftRightButtonInteractable();
    SetUIData();
}

// Sets two inclusive ranges of cell indices. With the first day in cell 3 and 30 days, the visible
// range is 3 to 32. If today is the 10th of that month the valid range ends at 12, and if the
// offer begins on the 5th it starts at 7.
void Daily_Challenge_Pop::SetValidValue(const CalendarMonth& shown)
{
    visible_min_value = shown.firstWeekday;
    visible_max_value = shown.firstWeekday + shown.days - 1;
    valid_max_value = visible_max_value;
    if (move_month == 0)
        valid_max_value = shown.firstWeekday + DateTicks::ToCivil(GetNowDateTime()).day - 1;
    valid_min_value = shown.firstWeekday;
    if (shown.Holds(start_Game_Date))
        valid_min_value = shown.firstWeekday + DateTicks::ToCivil(start_Game_Date).day - 1;
}

// Rebuilds the cells for the shown month. The ranges are set even when there is no grid object,
// since the day arithmetic elsewhere depends on them.
void Daily_Challenge_Pop::SetVisibleDay(const CalendarMonth& shown)
{
    SetValidValue(shown);
    if (!daily_transform)
        return;
    engine::Engine& world = GetEngine();
    // Hidden at once so the grid lays out only the new cells; gone at the frame's end.
    for (const auto& child : daily_transform->Children()) {
        child->SetActive(false);
        world.Destroy(child.get());
    }
    for (int p = 0; p < kCells; ++p) {
        // Cleared first, because the old pointer names a cell already given up for destruction;
        // cells outside the month stay null.
        day_Button_List[p] = nullptr;
        bool visible = p >= visible_min_value && p <= visible_max_value;
        bool valid = p >= valid_min_value && p <= valid_max_value;
        const std::string& name = !visible ? daily_empty_template
                                  : valid  ? daily_default_template
                                           : daily_disable_template;
        // Cells outside the month get the empty template, so they still take a place and keep the
        // real days in their own columns.
        engine::GameObject* cell = world.Templates().Instantiate(name, daily_transform);
        if (!cell || !visible)
            continue;
        cell->SetName("day_" + std::to_string(p - visible_min_value + 1));
        DailyChallenge_Day* day = cell->GetComponent<DailyChallenge_Day>();
        if (!day)
            continue;
        day_Button_List[p] = day;
        day->StartDaily(p - visible_min_value + 1, p);
        // The handler holds a Ref rather than a plain pointer, so a tap that arrives after the
        // popup is gone does nothing.
        engine::Ref<Daily_Challenge_Pop> self(this);
        day->Click_Compeleted = [self](int index) {
            if (Daily_Challenge_Pop* pop = self.Get())
                pop->Day_Click_Compeleted(index, true);
        };
    }
}

void Daily_Challenge_Pop::SetVisibleMonth()
{
    if (visible_Month_Text)
        visible_Month_Text->SetText(Corvane::LocalizationHelper::GetCultureInfo().MonthName(ShownMonth().month));
}

// Right stops at the current month, left at the month that holds the first offered day. The
// month's name is refreshed by the same call.
void Daily_Challenge_Pop::SetLeftRightButtonInteractable()
{
    if (right_button)
        right_button->SetInteractable(move_month < 0);
    if (left_button)
        left_button->SetInteractable(!ShownMonth().Holds(start_Game_Date));
    SetVisibleMonth();
}

// Goes back one month unless a deal is being made. MonthsUntil is negative while the first offered
// month lies before the shown one: from May back to March it is -2, so the step is allowed.
void Daily_Challenge_Pop::Left_Btn_Click()
{
    // Never before the first offered month, whatever state the button is in.
    if (!is_can_button || ShownMonth().MonthsUntil(CalendarMonth::Of(start_Game_Date)) >= 0)
        return;
    PlayButtonSound();
    --move_month;
    SetLeftRightButtonInteractable();
    SetVisibleDay(ShownMonth());
    // Nothing has selected the new cells yet, so the selection is put back if its date is in this
    // month. Otherwise select_date stays as it was, and the start button still plays that date.
    if (ShownMonth().Holds(select_date))
        Day_Click_Compeleted(DateTicks::ToCivil(select_date).day + visible_min_value - 1, false);
    SetCurrentMonthData();
}

void Daily_Challenge_Pop::Right_Btn_Click()
{
    if (!is_can_button || move_month >= 0)
        return;
    PlayButtonSound();
    ++move_month;
    SetLeftRightButtonInteractable();
    SetVisibleDay(ShownMonth());
    if (ShownMonth().Holds(select_date))
        Day_Click_Compeleted(DateTicks::ToCivil(select_date).day + visible_min_value - 1, false);
    // Has to follow the rebuild, because the marks of won days are set on the new cells.
    SetCurrentMonthData();
}

// Selects the day in a cell, for a tap and for the code's own selection, which passes false to
// stay silent. An index outside the valid range, or a call while a deal is being made, changes
// nothing.
void Daily_Challenge_Pop::Day_Click_Compeleted(int index, bool sound)
{
    if (!is_can_button || index < valid_min_value || index > valid_max_value)
        return;
    for (int p = valid_min_value; p <= valid_max_value; ++p)
        if (p >= 0 && p < kCells && day_Button_List[p])
            day_Button_List[p]->UpdateSelect(p == index);
    CalendarMonth shown = ShownMonth();
    int day = index >= 0 && index < kCells && day_Button_List[index] ? day_Button_List[index]->day_number
                                                                     : index - visible_min_value + 1;
    select_date = shown.DayTicks(day);
    if (visible_date_text)
        visible_date_text->SetText(
            Corvane::LocalizationHelper::GetCultureInfo().ShortDate(shown.year, shown.month, day));
    ReaderSelectDay();
    if (sound)
        PlayButtonSound();
}

// Shows one of three looks for the selected date: no record gives a grey crown_1, an unsolved
// record the same sprite in full colour, and a solved record the crown sprite. Without a record
// poker_array is left alone; the deal is then asked for when the game is started.
void Daily_Challenge_Pop::ReaderSelectDay()
{
    const ChallengeDayData* record = ChallengeData::Get().Find(select_date);
    std::string startKey = "StartGame", solvedKey = "Unsolved";
    if (crown_Image) {
        if (auto sprite = Corvane::CorvaneSprites::SpriteHelper::GetSprite("crown_1"))
            crown_Image->SetSprite(sprite);
        crown_Image->SetColor({0.5f, 0.5f, 0.5f, 1});
    }
    if (record) {
        if (loading_picture)
            loading_picture->SetActive(false);
        if (Start_Game_Button)
            Start_Game_Button->SetInteractable(true);
        poker_array = record->level_data;
        if (record->solved_Level > 0) {
            startKey = "ReplayGame";
            solvedKey = "Solved";
            if (crown_Image)
                if (auto sprite = Corvane::CorvaneSprites::SpriteHelper::GetSprite("crown"))
                    crown_Image->SetSprite(sprite);
        }
        if (crown_Image)
            crown_Image->SetColor({1, 1, 1, 1});
    }
    if (start_Game_Text) {
        start_Game_Text->LocalizationKey = startKey;
        start_Game_Text->SetText();
    }
    if (Solved_text) {
        Solved_text->LocalizationKey = solvedKey;
        Solved_text->SetText();
    }
}

// The total over all months is written only here; a change of month refreshes just that month's
// figures through SetCurrentMonthData.
void Daily_Challenge_Pop::SetUIData()
{
    if (history_accumulated_solved_text)
        history_accumulated_solved_text->SetText({std::to_string(ChallengeData::Get().CountSolved())});
    SetCurrentMonthData();
}

void Daily_Challenge_Pop::SetCurrentMonthData()
{
    const CalendarMonth shown = ShownMonth();
    std::vector<const ChallengeDayData*> won;
    for (const ChallengeDayData* day : ChallengeData::Get().CountedDays())
        if (day->solved_Level > 0 && shown.Holds(day->datetime))
            won.push_back(day);
    const int count = static_cast<int>(won.size());
    if (schedule_max_text)
        schedule_max_text->SetText(std::to_string(shown.days));
    // Tested from the highest down. Gold needs every day of the month, so 28 wins are gold in a
    // 28-day month but silver in one of 31 days.
    if (star_Image)
        star_Image->SetColor(count >= shown.days ? gold_color
                             : count >= 20       ? silver_color
                             : count >= 10       ? copper_color
                                                 : default_color);
    if (schedule_Image) {
        // A single win is drawn as one and a half: at a width of 600 in a 30-day month that gives
        // 30 units, and two wins give 40. The float also keeps the division below from being an
        // integer one.
        float v = count == 1 ? 1.5f : static_cast<float>(count);
        engine::GameObject* bar = schedule_Image->gameObject();
        bar->SetSizeDelta({full_schedule_width * std::min(1.0f, v / shown.days), bar->SizeDelta().y});
    }
    for (const ChallengeDayData* day : won) {
        int p = DateTicks::ToCivil(day->datetime).day + visible_min_value - 1;
        if (p >= 0 && p < kCells && day_Button_List[p])
            day_Button_List[p]->UpdateCompleted(day->solved_Level == 1);
    }
}

// Starts from the stored deal if the date has one. Otherwise it asks for a deal and the game
// starts from the callback, whether that runs within the call or later.
void Daily_Challenge_Pop::Start_Game_Btn_Click()
{
    ChallengeData& challenge = ChallengeData::Get();
    const int64_t requested = select_date;
    poker_array.clear();
    if (const ChallengeDayData* record = challenge.Find(requested)) {
        poker_array = record->level_data;
        Start_Game();
    } else {
        is_can_button = false;
        engine::Ref<Daily_Challenge_Pop> self(this);
        SolutionHelper::AppendDailyChallenge(requested, [self, requested](const std::vector<int>& cards) {
            // Stored before the popup is looked at, so the deal is kept even if the popup has
            // gone. The Find keeps a date from being entered twice.
            ChallengeData& data = ChallengeData::Get();
            if (!data.Find(requested))
                data.challengeDay_list.push_back({requested, 0, cards});
            Daily_Challenge_Pop* pop = self.Get();
            if (!pop)
                return;
            pop->is_can_button = true;
            if (pop->select_date == requested) {
                pop->poker_array = cards;
                if (pop->Start_Game_Button)
                    pop->Start_Game_Button->SetInteractable(true);
                if (pop->loading_picture)
                    pop->loading_picture->SetActive(false);
            }
            if (!pop->isDestroy)
                pop->Start_Game();
        });
        // A deal that could not start a game leaves the popup waiting, as it shows.
        if (Daily_Challenge_Pop* pop = self.Get();
            pop && !pop->isDestroy && MySceneManager::Get().GetTopScene() == pop) {
            if (loading_picture)
                loading_picture->SetActive(true);
            if (Start_Game_Button)
                Start_Game_Button->SetInteractable(false);
        }
    }
    PlayButtonSound();
}

void Daily_Challenge_Pop::Start_Game()
{
    AnalyticsHelper::LogEvent("play_daily");
    // BaseStart reads this date to open the calendar again on the day last played.
    ChallengeData::Get().current_play_date = select_date;
    // A day's deal starts a game only when it is a whole deck.
    if (!SolutionHelper::IsWholeDeal(poker_array))
        return;
    // NewGame takes its own copy of the deal, which it needs because the game may begin only after
    // an ad, when this popup is gone.
    if (GameControl* table = GameControl::Get())
        table->NewGame(false, GameType::Challenge_Game, poker_array);
    MySceneManager::Get().CloseAll(std::make_shared<Corvane::ScenesManager::SlideEffect>());
}

void Daily_Challenge_Pop::Ok_Btn_Click()
{
    PlayButtonSound();
    MySceneManager::Get().Close(std::make_shared<Corvane::ScenesManager::SlideEffect>());
}
