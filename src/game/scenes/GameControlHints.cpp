// Hints. The searches and the ghost card come with the hint search; until
// then a hint request finds nothing and only clears what is on screen.
#include "game/scenes/GameControl.h"

void GameControl::Poker_Hint(bool isAutoHint)
{
    if (isHintEffectShow && !isAutoHintEffectShowing)
        return;
    Poker_Hint_Effect_Stop();
    isAutoHintEffectShowing = isAutoHint;
}

void GameControl::Poker_Hint_Effect_Stop()
{
    Auto_Hint_Time = _AUTO_HINT_TIME;
    isHintEffectShow = false;
}

bool GameControl::HasUsefulMove() const { return false; }
