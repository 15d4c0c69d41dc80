#pragma once
// The enumerations every part of the game shares. They are stored in the
// records as their integer values, so the numbers below never change.

enum class GameState {
    Ready = 0,
    Send = 1,
    Gaming = 2,
    AutomaticCollectPoker = 3,
    Celebrate = 4,
    Celebrate_Finish = 5
};

enum class GameType { Random_Game = 0, Winning_Game = 1, Vegas_Game = 2, Challenge_Game = 3, Monthly_Game = 4 };

enum class Draw_Card_Type { One_Card = 0, Three_Card = 1 };

// The red suits are the odd values: two cards differ in colour exactly when
// their suit values differ in parity.
enum class PokerSuit { Spade = 0, Heart = 1, Club = 2, Diamond = 3 };

enum class PokerMoveSpeed { Fast = 0, Slow = 1, Close = 2 };

enum class Hint_Type { Normal_Hint = 0, Last_5__Hint = 1, Stack_5_Hint = 2 };
