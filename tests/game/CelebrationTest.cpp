// The win celebrations on the real table: each choreography ends with the
// callback once, at its time, with the cards where it leaves them; the win
// sound follows the sound setting; the skip setting moves no card; and the
// rules of the hand, the random targets and the flip waves.
#include "../framework/SilentWav.h"
#include "TableScreenTest.h"

#include "doubles/WonFoundations.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "framework/Audios/AudioManager.h"
#include "framework/Loaders/LoaderHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "game/boards/CelebrateAnimationControl.h"
#include "game/boards/Poker.h"
#include "game/boards/Poker_Stack.h"
#include "game/scenes/GameControl.h"

#include <cmath>

using Corvane::ScenesManager::MySceneManager;

namespace {

// Plays the win celebrations on a table with finished foundations and checks their timing, the
// sound and where the cards end up. WonTable fills GameData first and then opens the play scene,
// so the scene comes up with the deal already won. From there a test either plays one choreography
// directly through CelebrateAnimationControl or calls GameWin to take the whole path through the
// game states. Time passes in frames of a sixtieth of a second, and SecondsUntil turns the frames
// it stepped into a duration.
constexpr float kW = 1080, kH = 1920;

// The shipped content, and a silent win sound.
class ContentWithWinSound : public engine::AssetProvider {
public:
    // The win sound is made in memory, so the tests do not depend on that file; other paths fall
    // through to the shipped content.
    std::optional<std::vector<uint8_t>> Load(std::string_view path) override
    {
        return path == kWin ? std::optional(SilentWav(1)) : content.Load(path);
    }
    // Must agree with Load on the win path, or code that asks before loading would miss the silent
    // sound.
    bool Exists(std::string_view path) override { return path == kWin || content.Exists(path); }

private:
    static constexpr std::string_view kWin = "Audio/WIN.wav";
    engine::DirectoryAssetProvider content{{SOLITAIRE_SOURCE_DIR "/content"}};
};

// Outlives the engine, whose sound sources stop their voices when it goes.
struct SilentAudio {
    double now = 0;
    engine::NullAudioDevice audio{[this] { return now; }};
};

// SilentAudio comes first in the base list because bases are built in that order and destroyed in
// reverse, which gives the audio device the longer life.
class CelebrationTest : protected SilentAudio, public TableScreenTest {
protected:
    CelebrationTest()
    {
        services.assets = &sounds;
        services.audio = &audio;
        // The loader's cache is shared between tests, so it is emptied once the provider is
        // swapped; a clip cached earlier would otherwise be served in place of the silent one.
        Corvane::Loaders::LoaderHelper::ClearCache();
    }
    ~CelebrationTest() override { Corvane::Loaders::LoaderHelper::ClearCache(); }

    // A table whose 52 cards lie on the foundations, ace to king, the game still running.
    GameControl* WonTable()
    {
        GameData& data = GameData::Get();
        data.poker_index_list = WonFoundations();
        data.gameState = GameState::Gaming;
        data.gameTime = 100;
        auto* table = MySceneManager::Get().Navigation<GameControl>("Vertical/PlayScene");
        Frames(2);
        return table;
    }
    // k counts up from the ace: 0 is the ace and 12 the king of the pile.
    Poker* Card(GameControl* table, int pile, int k) const
    {
        return table->GetPoker_Child_Obj(table->StackAt(pile), k);
    }
    // Reads where the card is now, so a test that compares with the start must take its copy
    // before the choreography plays.
    engine::Vec2 At(GameControl* table, int pile, int k) const
    {
        return Card(table, pile, k)->gameObject()->Position();
    }
    engine::Vec2 Stock(GameControl* table) const { return table->StackAt(5)->gameObject()->Position(); }

    // Frames until `done` holds, at most `seconds`; the seconds it took, or -1.
    double SecondsUntil(const std::function<bool()>& done, double seconds)
    {
        // A frame is stepped before the check, so the shortest answer is 1/60 s; a limit of 8 s
        // allows 480 frames. The -1 on a timeout makes the caller's EXPECT_NEAR fail instead of
        // hanging the test.
        for (int frame = 1; frame <= seconds * 60; ++frame) {
            Frames(1);
            if (done())
                return frame / 60.0;
        }
        return -1;
    }

    ContentWithWinSound sounds;
};

enum class LeftAt { StockFaceDown, StockFaceUp, OffTheRightSide };

struct Choreography {
    // Counts from 1, while the control's animations array counts from 0.
    int number;
    double seconds; // from Play to the callback
    LeftAt left;
};

// GoogleTest finds this by argument lookup and uses it to name the parameter in failure messages
// instead of dumping its bytes.
void PrintTo(const Choreography& c, std::ostream* os) { *os << "choreography " << c.number; }

class EachChoreography : public CelebrationTest, public ::testing::WithParamInterface<Choreography> {};

TEST_P(EachChoreography, EndsWithTheCallbackOnceAtItsTimeWithTheCardsWhereItLeavesThem)
{
    const Choreography& c = GetParam();
    GameControl* table = WonTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->CountInStack(0), 13);
    std::vector<Poker*> cards;
    for (int pile = 0; pile < 4; ++pile)
        for (int k = 0; k < 13; ++k)
            cards.push_back(Card(table, pile, k));

    int calls = 0;
    CelebrateAnimationControl control;
    control.animations[c.number - 1]->Play([&calls] { ++calls; });
    // The limit of 15 s leaves room above the longest choreography, 2.29 + 8.8 = 11.09 s.
    double took = SecondsUntil([&calls] { return calls > 0; }, 15);
    EXPECT_NEAR(took, c.seconds, 2.5 / 60);
    // Two more seconds pass so that a second callback, or a card still moving after the end, would
    // show up.
    Frames(120);
    EXPECT_EQ(calls, 1);

    engine::Vec2 stock = Stock(table);
    for (Poker* poker : cards) {
        engine::Vec2 at = poker->gameObject()->Position();
        SCOPED_TRACE("card " + std::to_string(poker->index));
        switch (c.left) {
        case LeftAt::StockFaceDown:
        case LeftAt::StockFaceUp:
            EXPECT_NEAR(at.x, stock.x, 1);
            EXPECT_NEAR(at.y, stock.y, 1);
            EXPECT_EQ(poker->isFace, c.left == LeftAt::StockFaceUp);
            break;
        case LeftAt::OffTheRightSide:
            // Beyond x = 1155, which is 75 past the right edge; the left-handed test expects the
            // mirror image, below -75.
            EXPECT_GT(at.x, kW + 75);
            EXPECT_TRUE(poker->isFace);
            break;
        }
        // A turning card is narrowed in x, so a scale of 1 shows that no flip was left half done.
        EXPECT_NEAR(poker->gameObject()->LocalScale().x, 1, 1e-4);
        EXPECT_NEAR(poker->gameObject()->LocalRotation(), 0, 1e-3);
    }
    // The links are the won game's: the screen moved, the table did not.
    for (int pile = 0; pile < 4; ++pile)
        EXPECT_EQ(table->CountInStack(pile), 13);
}

// The times are written as sums of phases. Choreography 1, for example, gathers for 2.29 s,
// scatters for 0.5 s, rests for 0.2 s and needs 2.6 s more, 5.59 s in total.
INSTANTIATE_TEST_SUITE_P(Celebration, EachChoreography,
                         ::testing::Values(Choreography{1, 2.29 + 0.5 + 0.2 + 2.6, LeftAt::StockFaceDown},
                                           Choreography{2, 2.29 + 5.4 + 1.24, LeftAt::StockFaceDown},
                                           Choreography{3, 1.24 + 4.2 + 1.24, LeftAt::StockFaceDown},
                                           Choreography{4, 6.65, LeftAt::OffTheRightSide},
                                           Choreography{5, 0.7 + 1.54 + 1.54 + 0.98, LeftAt::StockFaceDown},
                                           Choreography{6, 2.29 + 8.8, LeftAt::StockFaceUp}),
                         [](const auto& info) { return "Choreography" + std::to_string(info.param.number); });

TEST_F(CelebrationTest, LeftHandedBouncesStartWithTheLastPileAndLeaveByTheLeft)
{
    GameData::Get()._SettingData.isRightHand = false;
    GameControl* table = WonTable();
    ASSERT_NE(table, nullptr);
    // Taken before Play, because At reads live positions.
    engine::Vec2 lastKing = At(table, 3, 12), firstKing = At(table, 0, 12);
    std::vector<Poker*> cards;
    for (int pile = 0; pile < 4; ++pile)
        for (int k = 0; k < 13; ++k)
            cards.push_back(Card(table, pile, k));
    CelebrateAnimationControl control;
    control.animations[3]->Play([] {});
    // Half a second is enough for the last pile's king to move while the first pile's king has not
    // stirred, hence the exact comparison for the latter.
    Frames(30);
    EXPECT_LT(At(table, 3, 12).x, lastKing.x - 10) << "the last pile's king leaves first, to the left";
    EXPECT_EQ(At(table, 0, 12).x, firstKing.x) << "the first pile waits its turn";
    // Longer than the 6.65 s the whole choreography takes, so the last card has left too.
    Frames(8 * 60);
    for (Poker* poker : cards)
        EXPECT_LT(poker->gameObject()->Position().x, -75) << "card " << poker->index;
}

TEST_F(CelebrationTest, TheScatteredCardsStayOutOfTheBottomAndTopBands)
{
    GameControl* table = WonTable();
    ASSERT_NE(table, nullptr);
    CelebrateAnimationControl control;
    control.animations[0]->Play([] {});
    // The gather ends at 2.29 s, the scatter half a second later; then 0.2 s of stillness.
    Frames(static_cast<int>((2.29 + 0.5 + 0.1) * 60));
    // The band heights are given for a screen 1280 high and scaled to 1920: the bottom limit is
    // 450 and the top limit 1920 - 300 = 1620.
    float bottom = 300.0f / 1280 * kH, top = kH - 200.0f / 1280 * kH;
    for (int pile = 0; pile < 4; ++pile)
        for (int k = 0; k < 13; ++k) {
            engine::Vec2 at = At(table, pile, k);
            EXPECT_GE(at.y, bottom);
            EXPECT_LE(at.y, top);
            EXPECT_GE(at.x, 0);
            EXPECT_LT(at.x, kW);
        }
}

TEST_F(CelebrationTest, TheFirstFlipWaveStepsTwelveCardsAPile)
{
    GameControl* table = WonTable();
    ASSERT_NE(table, nullptr);
    CelebrateAnimationControl control;
    // Cards start 0.03 s apart and a pile is offset by twelve steps, not thirteen. Pile 0's king
    // is step 12 and pile 1's ace is step 1 * 12 + 0 = 12, so both start at 0.7 + 0.36 = 1.06 s.
    // Pile 1's second card is step 13, at 1.09 s, and 65 frames are 1.083 s, between the two.
    control.animations[4]->Play([] {});
    // The ring is laid out at 0.7 s; pile 1's ace and pile 0's king start their turn 0.36 s later.
    // Sampled before pile 1's second card starts 0.03 s later.
    Frames(65);
    float aceOfPile1 = Card(table, 1, 0)->gameObject()->LocalScale().x;
    EXPECT_LT(aceOfPile1, 1.0f);
    EXPECT_NEAR(Card(table, 0, 12)->gameObject()->LocalScale().x, aceOfPile1, 1e-5);
    EXPECT_FLOAT_EQ(Card(table, 1, 1)->gameObject()->LocalScale().x, 1.0f);
}

TEST_F(CelebrationTest, TheWinSoundFollowsTheSoundSettingAndTheCelebrationRunsEitherWay)
{
    // Fixes the choreography GameWin plays to number 5, so that the length expected below is
    // known.
    services.celebration = "5";
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        GameData::Get()._SettingData.isSound = sound;
        GameControl* table = WonTable();
        ASSERT_NE(table, nullptr);
        // The device's list of plays carries over from the first pass, so the difference is
        // checked, not the total.
        size_t before = audio.Plays().size();
        table->GameWin(true);
        Frames(60);
        ASSERT_EQ(audio.Plays().size() - before, sound ? 1u : 0u);
        if (sound) {
            EXPECT_EQ(audio.Plays().back().clip, Corvane::Loaders::LoaderHelper::GetAudioClip("Audio/WIN"));
        }
        EXPECT_EQ(GameData::Get().gameState, GameState::Celebrate);
        // 0.2 s after the win the choreography starts; it lasts 4.76 s.
        double left = SecondsUntil([] { return GameData::Get().gameState == GameState::Celebrate_Finish; }, 8);
        // One of the seconds has already gone by in the 60 frames above, which leaves 3.96 s.
        EXPECT_NEAR(left, 0.2 + 4.76 - 1, 2.5 / 60);
    }
}

TEST_F(CelebrationTest, WithTheSkipSettingTheWinMovesOn02SecondsLaterAndNoCardMoves)
{
    GameData::Get()._SettingData.SkipCelebrateAnimation = true;
    GameControl* table = WonTable();
    ASSERT_NE(table, nullptr);
    std::vector<engine::Vec2> before;
    for (int pile = 0; pile < 4; ++pile)
        for (int k = 0; k < 13; ++k)
            before.push_back(At(table, pile, k));
    table->GameWin(true);
    double took = SecondsUntil([] { return GameData::Get().gameState == GameState::Celebrate_Finish; }, 3);
    EXPECT_NEAR(took, 0.2, 1.5 / 60);
    EXPECT_EQ(GameData::Get().WinCount, 1);
    Frames(120);
    for (int pile = 0; pile < 4; ++pile)
        for (int k = 0; k < 13; ++k) {
            // The copies were pushed pile by pile, so pile 2 card 5 is at 2 * 13 + 5 = 31. The
            // comparison is exact because even a tiny move would break the rule.
            EXPECT_EQ(At(table, pile, k), before[pile * 13 + k]) << "pile " << pile << " card " << k;
            EXPECT_TRUE(Card(table, pile, k)->isFace);
        }
}

} // namespace
