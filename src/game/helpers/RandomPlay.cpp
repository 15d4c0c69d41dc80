#include "game/helpers/RandomPlay.h"

#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/platform/DesktopDeviceServices.h"
#include "engine/ui/Button.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "game/boards/Card.h"
#include "game/boards/Poker.h"
#include "game/boards/WinnableNotice.h"
#include "game/datas/GameData.h"
#include "game/rules/HintTable.h"
#include "game/rules/HintTableText.h"
#include "game/rules/KlondikeHints.h"
#include "game/scenes/GameControl.h"

#include <cmath>
#include <cstdlib>
#include <random>

namespace {

// The last screen text seen, the time since which it has stood unchanged, and whether its picture
// has been asked for already.
struct Watch {
    std::string table;
    double since = 0;
    bool pictured = false;
};

Watch& LastChange()
{
    static Watch watch;
    return watch;
}

// Window pixels from a card's centre to the middle of the strip of it left
// uncovered by the card on top (pile cards overlap downwards).
double PressOffset(engine::Engine& engine, engine::GameObject* card, engine::GameObject* above)
{
    if (!above)
        return 0;
    // With the centre at 300, the card's top at 250 and the next card's top at 280, the strip's
    // middle is 265 and the offset -35.
    engine::Rect own = card->WorldRect();
    engine::Rect next = above->WorldRect();
    double centre = engine.WorldToScreen(own.Center()).y;
    double top = engine.WorldToScreen({own.x, own.y + own.height}).y;
    double nextTop = engine.WorldToScreen({next.x, next.y + next.height}).y;
    return (top + nextTop) / 2 - centre;
}

// The buttons a player could press in a popup, except the one that leaves the app.
void CollectButtons(engine::GameObject* object, std::vector<engine::GameObject*>& out)
{
    // An inactive object hides its children too, so the whole branch is dropped.
    if (!object->ActiveSelf() || object->IsDestroyed())
        return;
    if (auto* button = object->GetComponent<engine::Button>();
        button && button->IsInteractable() && object->Name().find("Quit") == std::string::npos)
        out.push_back(object);
    for (size_t i = 0; i < object->ChildCount(); ++i)
        CollectButtons(object->Child(i), out);
}

} // namespace

void RandomPlay::Register() { engine::ScriptRunner::AddCommand("play", &RandomPlay::Play); }

bool RandomPlay::Play(engine::Engine& engine, const std::vector<std::string>& words, std::vector<std::string>& lines,
                      std::string& error)
{
    char* end = nullptr;
    unsigned long seed = words.size() == 2 ? std::strtoul(words[1].c_str(), &end, 10) : 0;
    // The size is tested first, since end stays null unless strtoul has run; a rest after the
    // digits, as in "12x", is refused.
    if (words.size() != 2 || *end != 0) {
        error = "usage: play SEED";
        return false;
    }
    GameControl* table = GameControl::Get();
    if (!table || table->poker_List.size() != 52) {
        error = "play wants the table on screen";
        return false;
    }
    const HintTable snapshot = table->Snapshot();
    const GameData& game = GameData::Get();
    auto* device = dynamic_cast<engine::DesktopDeviceServices*>(engine::Current().device);
    const bool dialog = device && device->HasPendingAlert();
    const int screens = Corvane::ScenesManager::MySceneManager::Get().SceneCount();
    std::vector<Poker_Hint> options = KlondikeHints::Hint_CC(snapshot).hints;
    if (auto draw = KlondikeHints::HintFanpaiQu(snapshot, game.gameType, game.currentGameDrawCardType,
                                                table->Model().recyclesLeft))
        options.push_back(*draw);
    const bool finishOffered = table->Auto_Win_Button && table->Auto_Win_Button->ActiveInHierarchy();
    // The table itself counts as one screen, so an open popup or dialog leaves something to do
    // even on a won table.
    const bool nothingToDo =
        !dialog && screens <= 1 && ((options.empty() && !finishOffered) || snapshot.AllOnFoundations());

    Watch& watch = LastChange();
    const double now = engine.Time().unscaledTime;
    // The screen count and the dialog are part of the text, so opening or closing a popup counts
    // as a change even when no card moved.
    std::string shown =
        HintTableText::Format(snapshot) + " | screens " + std::to_string(screens) + (dialog ? " | dialog" : "");
    if (shown != watch.table || nothingToDo) {
        // The fresh Watch also clears pictured. With nothing to do the clock restarts on each
        // call, so a finished game left idle cannot end as stuck.
        watch = {std::move(shown), now};
    } else if (now - watch.since > kStuckSeconds) {
        error = "stuck: legal actions have changed nothing for " + std::to_string(static_cast<int>(now - watch.since)) +
                " s: " + watch.table + " (the screen then: stuck.png, stuck.json)";
        return false;
    } else if (now - watch.since > kStuckSeconds / 2 && !watch.pictured) {
        // What covers the table, for whoever reads the report.
        watch.pictured = true;
        // Asked for once per standstill, from half of kStuckSeconds on; the call then goes on and
        // still acts.
        lines.push_back("screenshot stuck.png");
        lines.push_back("dump stuck.json");
    }
    if (nothingToDo)
        return true;
    // A player first answers an open dialog and closes a popup over the table.
    if (dialog) {
        lines.push_back("dialog cancel");
        return true;
    }
    // Seeded anew on each call: the same seed on the same screen gives the same action, so a
    // script has to vary the seed to get another.
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    // A full-screen ad or a consent form over everything: close it, or wait for its close button.
    for (auto& root : engine.Roots()) {
        if (!root->ActiveInHierarchy() || root->IsDestroyed() || root->Name().rfind("standin_", 0) != 0 ||
            root->Name() == "standin_banner")
            continue;
        std::vector<engine::GameObject*> buttons;
        CollectButtons(root.get(), buttons);
        if (!buttons.empty())
            lines.push_back("try tap " + buttons[random() % buttons.size()]->Path());
        lines.push_back("wait 0.6");
        return true;
    }
    if (screens > 1) {
        // The back key, or one of the popup's buttons (some popups take no back key).
        std::vector<engine::GameObject*> buttons;
        if (auto* top = Corvane::ScenesManager::MySceneManager::Get().GetTopScene())
            CollectButtons(top->gameObject(), buttons);
        // With no button to press the back key is left; otherwise a coin toss decides between the
        // two.
        if (buttons.empty() || random() % 2 == 0)
            lines.push_back("key back");
        else
            lines.push_back("try tap " + buttons[random() % buttons.size()]->Path());
        lines.push_back("wait 0.6");
        return true;
    }

    // The lost-game notice lies over the piles' lower cards; a player answers or closes it to reach them.
    if (auto* scene = Corvane::ScenesManager::MySceneManager::Get().GetTopScene())
        if (auto* notice = scene->gameObject()->GetComponentInChildren<WinnableNotice>();
            notice && notice->Shown() && random() % 2 == 0) {
            std::vector<engine::GameObject*> buttons;
            CollectButtons(notice->gameObject(), buttons);
            if (!buttons.empty()) {
                lines.push_back("try tap " + buttons[random() % buttons.size()]->Path());
                lines.push_back("wait 0.6");
                return true;
            }
        }

    // At least 1 here: with no dialog and no popup, nothingToDo would have returned had there been
    // neither options nor the finish. At 0, choices - 1 would wrap round. With three options and
    // the finish offered, picks run from 0 to 3, and 3 means the finish.
    const size_t choices = options.size() + (finishOffered ? 1 : 0);
    size_t pick = std::uniform_int_distribution<size_t>(0, choices - 1)(random);
    if (pick == options.size()) {
        lines.push_back("tap " + table->Auto_Win_Button->Name());
        lines.push_back("wait 3");
        return true;
    }
    const Poker_Hint& hint = options[pick];
    // Only a normal hint is read for its card and target pile; the others become a tap on Stack_5.
    if (hint.hint_type != Hint_Type::Normal_Hint) {
        lines.push_back("tap Stack_5");
    } else {
        Poker* card = table->PokerAt(hint.poker_index);
        Card* onto = table->GetLast_Child_Obj(hint.poker_stack_index);
        if (!card || !onto) {
            error = "play found a hint naming no card";
            return false;
        }
        Poker* above = table->GetPoker_Child_Obj(card, 0);
        // A covered card must be gripped on its visible strip, or the press would land on the card
        // above it.
        double dy = PressOffset(engine, card->gameObject(), above ? above->gameObject() : nullptr);
        lines.push_back("drag " + card->gameObject()->Name() + " offset 0 " + std::to_string(std::lround(dy)) + " to " +
                        onto->gameObject()->Name());
    }
    lines.push_back("wait 0.6");
    return true;
}
