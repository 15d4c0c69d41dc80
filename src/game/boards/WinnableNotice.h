#pragma once
// Tells the player when the game on the table can no longer be won. Every
// change of the table's position (a move, draw, recycle, undo) starts a check
// on the solver's thread, which the next change cancels; the answer comes
// back at a frame. A position proved lost slides the notice in above the
// bottom bar, with a way back to the newest position proved winnable and the
// new-game menu. The quiet mark by the moves counter shows while the position
// is proved winnable. Both follow the player's settings.
#include "engine/core/ComponentRegistry.h"
#include "engine/routine/Routine.h"
#include "framework/ScenesManager/ButtonBindings.h"
#include "game/datas/WinnablePosition.h"
#include "game/helpers/WinnableCheck.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}
class GameControl;

class WinnableNotice : public engine::Component {
    ENGINE_COMPONENT(WinnableNotice)
public:
    // Set in the template.
    engine::GameObject* Undo_Winnable_Btn = nullptr;
    engine::GameObject* Winnable_Mark = nullptr;
    float shownY = 230;
    float hiddenY = -420;

    void Load(engine::TemplateContext& context) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Undo_Winnable_Btn_Click();
    void New_Game_Btn_Click();
    // Hides the notice while the player plays on; an undo brings it back where the game is still lost.
    void Close_Notice_Btn_Click();

    bool Shown() const { return shown_; }
    Winnability Verdict() const { return verdict_; }
    // Thread time the checks have taken since the table started.
    double SecondsSpent() const { return spent_; }

    // A compact text of the stacks and faces: equal for equal positions.
    static std::string KeyOf(const KlondikeGame& game);
    static WinnablePosition RecordOf(const KlondikeGame& game);
    // Undo steps from `game` back to `position`, or -1 when its history does not pass there.
    static int StepsBackTo(const KlondikeGame& game, const WinnablePosition& position);
    // True when `game` is `before` with its newest step taken back.
    static bool IsUndoOf(const KlondikeGame& game, KlondikeGame before);

private:
    void PositionChanged(const KlondikeGame& game, GameControl& table);
    void Answered(Winnability verdict, const KlondikeGame& game);
    void Refresh();
    void Slide(bool show);
    engine::Routine UndoBack(GameControl* table, int steps);

    std::unique_ptr<WinnableCheck> check_;
    Corvane::ScenesManager::ButtonBindings clicks_;
    std::map<std::string, Winnability> known_; // this game's proved positions
    std::string key_;
    KlondikeGame previous_;
    size_t historySize_ = 0;
    std::uint64_t generation_ = 0;
    Winnability verdict_ = Winnability::Unknown;
    bool shown_ = false;
    bool undoing_ = false;
    bool dismissed_ = false;
    double spent_ = 0;
    double startedAt_ = -1;
};
