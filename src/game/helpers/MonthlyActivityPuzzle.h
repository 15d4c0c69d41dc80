#pragma once
// One page of the monthly event screen: a puzzle's picture under a grid of
// pieces, one piece per level still to win. It shows the puzzle as locked,
// current or collected, selects pieces and plays the collection of the
// puzzle.
//
//   auto* page = pageObject->AddComponent<MonthlyActivityHelper::Puzzle>();
//   page->StartPuzzle(1);                       // its size, from the puzzle sides
//   page->StartPuzzle(playButton, onSelect);    // picture, pieces, state
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/routine/Routine.h"
#include "game/helpers/MonthlyActivityHelper.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
} // namespace engine

class MonthlyActivityHelper::Puzzle : public engine::Component {
    ENGINE_COMPONENT(Puzzle)
public:
    std::vector<int> play_puzzle_style;
    int puzzle_index = 0;
    int line_number = 4;
    engine::Button* button_play = nullptr;
    std::function<void(engine::GameObject*)> on_select;

    int total_number() const { return line_number * line_number; }

    void StartPuzzle(int index);
    void StartPuzzle(engine::Button* play, std::function<void(engine::GameObject*)> select);
    void UpdatePuzzle();
    void UpdatePlayButton(int play_level);
    engine::Routine LevelCompleted();

    engine::GameObject* Piece(int number) const;

private:
    void Select(int number);
    bool pressedOnce_ = false;
};
