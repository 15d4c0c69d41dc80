#pragma once
// The script command `play SEED`: an open dialog is cancelled, a popup over the
// table gets the back key or a tap on one of its buttons; otherwise one random
// legal action, chosen by SEED among the moves the hint search finds, a draw
// or a recycle, and the automatic finish when it is offered. It answers with
// the ordinary taps and drags a player would make, then lets the cards land.
// Nothing is done when the table has no legal action or is won. When its
// actions have changed nothing for 30 s, the screen is written to stuck.png
// and stuck.json; at 60 s the run stops as stuck.
#include <string>
#include <vector>

namespace engine {
class Engine;
}

class RandomPlay {
public:
    static constexpr double kStuckSeconds = 60;

    static void Register();
    static bool Play(engine::Engine& engine, const std::vector<std::string>& words, std::vector<std::string>& lines,
                     std::string& error);
};
