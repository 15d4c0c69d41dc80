#pragma once
// One day cell of the daily calendar: its number, the crown of a won day, a
// plain and a selected look (children "default" and "light"), and a press
// that tells the calendar its grid position.
//
// Template keys: "day_number_texts" (paths of the texts showing the day),
// "crown_image" (path of the crown's picture; may be absent).
#include "engine/core/ComponentRegistry.h"

#include <functional>
#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

class DailyChallenge_Day : public engine::Component {
    ENGINE_COMPONENT(DailyChallenge_Day)
public:
    std::vector<engine::Text*> day_number_texts;
    engine::Image* crown_image = nullptr;
    int index = 0;
    int day_number = 1;
    std::function<void(int)> Click_Compeleted;

    void Load(engine::TemplateContext& context) override;
    void Start() override;

    void StartDaily(int day_number, int index);
    // The crown in the number's place: "crown_1" for a day won later, "crown" for one won on the day.
    void UpdateCompleted(bool current_daily_completed);
    void UpdateSelect(bool select);
    void Click_Btn();

private:
    bool bound_ = false;
};
