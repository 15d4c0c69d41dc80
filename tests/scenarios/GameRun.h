#pragma once
// Runs the game headless with a script in a fresh data folder and reads back
// what it left: exit code, log, the stored records and screenshots.
//
//   GameRun run;
//   run.WriteFile("files/tutorial_levels.csv", deal);
//   int code = run.Run("wait 2.5\ntap Poker_51\nquit\n");
//   auto game = run.Record("_SOLITAIRE_GAME_DATA_2");     // JSON
#include "engine/media/ImageData.h"

#include <array>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class GameRun {
public:
    GameRun();
    ~GameRun();

    // Runs offer the help pages after a deal only when this is set, so that
    // scripts about other screens find the table uncovered.
    bool tutorial = false;
    // Wins go straight on to what follows (as with the skip setting) unless
    // this is set or the test passes its own --celebration.
    bool celebrations = false;

    const std::filesystem::path& DataDir() const { return dataDir_; }
    // Writes a file under the data folder (e.g. "files/tutorial_levels.csv").
    void WriteFile(const std::string& relative, const std::string& content);
    // Runs the script; returns the exit code. Extra arguments go to the game.
    int Run(const std::string& script, const std::vector<std::string>& extraArgs = {});
    // Starts the game and returns at once (for killing it from outside).
    bool Start(const std::string& script, const std::vector<std::string>& extraArgs = {});
    // Waits until `ready` holds for the stored records (polling), at most `seconds`.
    bool WaitFor(const std::function<bool()>& ready, double seconds);
    // Waits for a game started with Start to end by itself; returns its exit code.
    int Wait() { return Finish(); }
    // SIGKILL, as a phone's system kills an app in the background.
    void Kill();
    const std::string& Log() const { return log_; }
    // Stores a preference before the run (a prepared game record).
    void SetPref(const std::string& key, const std::string& value);
    // The stored value of a preference key, parsed as JSON; nullopt when absent or unparsable.
    std::optional<nlohmann::json> Record(const std::string& key) const;
    std::optional<std::string> Pref(const std::string& key) const;
    // A screenshot the script wrote, by file name inside the data folder.
    std::optional<engine::ImageData> Picture(const std::string& name) const;
    std::string PathOf(const std::string& name) const { return (dataDir_ / name).string(); }

private:
    int Finish();
    std::filesystem::path dataDir_;
    int pid_ = -1;
    std::string log_;
};

// A game record with a table laid out as given: for each stack 0 to 12 its
// cards bottom first as (card index, face up); slots are given in that order.
// `fields` adds or overrides members (gameState, gameType, ...).
struct TableCardSpec {
    int card;
    bool faceUp;
};
nlohmann::json TableRecord(const std::vector<std::vector<TableCardSpec>>& stacks, const nlohmann::json& fields);
// The slot of a card index in a record's saved table, or -1.
int SlotOf(const nlohmann::json& record, int card);
// The card slots of a stack in a record's saved table, bottom first.
std::vector<int> StackSlots(const nlohmann::json& record, int stack);

// Every card on the foundations but the king of spades (card 12), which
// waits face up in the waste: one tap from a win.
std::vector<std::vector<TableCardSpec>> OneCardFromAWin();

// A deal line with the listed cards at the listed slots and every other card
// filling the remaining slots in rising order.
std::string DealLine(const std::vector<std::pair<int, int>>& slotToCard);
// The card numbers of a deal line.
std::vector<int> Numbers(const std::string& line);

// What a script's "dump FILE.json" saw: the active objects of the open
// screens, front first, each with its path and, where it has them, its
// text, whether it takes taps and its picture.
class ScreenDump {
public:
    // Empty when the file is missing or unreadable.
    static ScreenDump Read(const std::string& path);

    // The first object whose path ends in "/" + suffix (or is the suffix), or null.
    const nlohmann::json* Find(const std::string& suffix) const;
    bool Shows(const std::string& suffix) const { return Find(suffix) != nullptr; }
    // Its text, or "<absent>" when nothing matches or it has none.
    std::string Text(const std::string& suffix) const;
    // Its rectangle in window pixels (x, y from the top left, width, height); zeros when absent.
    std::array<long, 4> Rect(const std::string& suffix) const;
    // Its picture's colour as "#rrggbbaa", or "" when it has no picture.
    std::string Color(const std::string& suffix) const;
    // Its picture's name, or "" when it has none.
    std::string Sprite(const std::string& suffix) const;
    // Every text on the screens, joined by newlines.
    std::string AllTexts() const;
    bool Empty() const { return objects_.empty(); }

private:
    nlohmann::json objects_ = nlohmann::json::array();
};
