/*
 * Holds the current monthly event, its definitions, deals and texts in static members, and the
 * player's progress and rewards in GameData. Start-up reads the piece definitions, the event list
 * and the event texts in that order, then picks the event, which also loads or deals its levels.
 * StartLevel notes a level as play_level, LevelCompleted passes it on as remain_level, and
 * EnterWonLevel enters it and records a reward once the puzzle is collected. LogicInitialized fits
 * the progress to the current event before a monthly game is resumed or a win is handed on.
 * NextDownload renews the files between events.
 */
#include "game/helpers/MonthlyActivityHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/DeviceClock.h"
#include "framework/Files/FileHelper.h"
#include "framework/Loaders/LoaderHelper.h"
#include "game/datas/GameData.h"
#include "game/helpers/AnalyticsHelper.h"
#include "game/helpers/DateTicks.h"
#include "game/helpers/MonthlyLevels.h"
#include "game/helpers/MonthlyProgress.h"
#include "game/helpers/SolitaireHelper.h"
#include "game/helpers/SolutionHelper.h"
#include "game/scenes/GameControl.h"

#include <algorithm>

namespace {

constexpr const char* kEventList = "monthly_activitys/monthly_activitys.csv";
constexpr const char* kEventTexts = "monthly_activitys/localization_activity.csv";
constexpr const char* kDebugEventList = "monthly_activitys/debug_monthly_activitys.csv";

std::string AsText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Takes the offset of the installed clock, or of a default DeviceClock when none is installed.
int64_t UtcOffset()
{
    if (engine::DeviceClock* clock = engine::Current().clock)
        return clock->UtcOffsetTicks();
    return engine::DeviceClock{}.UtcOffsetTicks();
}

std::string DataFolder() { return engine::Current().persistentDataPath.string(); }

std::optional<std::string> TextAsset(const char* name)
{
    auto bytes = Corvane::Loaders::LoaderHelper::GetAsset(name, Corvane::Loaders::AssetKind::Text);
    if (!bytes)
        return std::nullopt;
    return AsText(*bytes);
}

} // namespace

// Puts the static members back to the values they are declared with; the progress and rewards in
// GameData are not touched.
void MonthlyActivityHelper::Reset()
{
    monthly_configs.clear();
    builder_monthly_config.reset();
    puzzle_totals = {4, 6, 8};
    puzzle_styles.clear();
    localization_helper = Corvane::LocalizationHelper{};
    random_levels.clear();
    definitions_ = false;
    monthly_activity_play_level = -1;
    monthly_activity_puzzle_index = 0;
}

// Picture numbers count from 1, while puzzle_index in the progress counts from 0: the puzzle at
// index 0 has the picture "1.png".
std::string MonthlyActivityHelper::ThumbnailPath(const std::string& identifier, int number)
{
    return "monthly_activitys/thumbnails/" + identifier + "/" + std::to_string(number) + ".png";
}

std::string MonthlyActivityHelper::DetailPath(const std::string& identifier, int number)
{
    return "monthly_activitys/details/" + identifier + "/" + std::to_string(number) + ".jpg";
}

std::string MonthlyActivityHelper::Title(const std::string& monthly_style)
{
    return localization_helper.GetLocalizationString(monthly_style);
}

bool MonthlyActivityHelper::IsRunning()
{
    const int64_t now = DateTicks::Now();
    // Both ends are inclusive. The start has to be tested here because UpdateBuilderMonthlyConfig
    // may pick an event that has not begun yet.
    return builder_monthly_config && builder_monthly_config->start_date <= now &&
           builder_monthly_config->limit_date >= now;
}

void MonthlyActivityHelper::UpdateDefinitions(std::optional<std::string> puzzle_totals_text,
                                              std::optional<std::string> puzzle_styles_text)
{
    // The flag stays false through every early return below and is set only at the end, so an
    // event is never picked with half-read definitions.
    definitions_ = false;
    puzzle_totals = {4, 6, 8};
    puzzle_styles.clear();
    if (!puzzle_totals_text) {
        engine::LogWarning("[Monthly] no puzzle_totals.txt; no event runs");
        return;
    }
    puzzle_totals = MonthlyDefinitions::ParsePuzzleTotals(*puzzle_totals_text);
    if (!puzzle_styles_text) {
        engine::LogWarning("[Monthly] no puzzle_styles.json; no event runs");
        return;
    }
    auto styles = MonthlyDefinitions::ParsePuzzleStyles(*puzzle_styles_text);
    if (!styles)
        return;
    puzzle_styles = std::move(*styles);
    // A puzzle needs a code for every piece: one without is left out, with the puzzles after it kept in order.
    const size_t before = puzzle_totals.size();
    // With totals 4, 6, 8 and codes for 4 and 8 only, the list becomes 4, 8. Later code can then
    // look up the codes of any side in the list.
    std::erase_if(puzzle_totals, [](int side) { return !puzzle_styles.contains(side); });
    if (puzzle_totals.size() != before)
        engine::LogWarning("[Monthly] ", before - puzzle_totals.size(), " puzzle(s) without piece codes left out");
    definitions_ = !puzzle_totals.empty();
}

engine::Routine MonthlyActivityHelper::StartInitialized()
{
    monthly_configs.clear();
    localization_helper = Corvane::LocalizationHelper{};
    puzzle_totals = {4, 6, 8};
    puzzle_styles.clear();
    definitions_ = false;
    auto totals = TextAsset("puzzle_totals.txt");
    co_await engine::NextFrame();
    // Without the totals UpdateDefinitions returns before it looks at the styles, so they are not
    // loaded.
    auto styles = totals ? TextAsset("puzzle_styles.json") : std::nullopt;
    UpdateDefinitions(totals, styles);
    co_await engine::NextFrame();
    // Without definitions no event can be picked, so the list and the texts are not loaded either.
    if (!definitions_)
        co_return;
    SolitaireHelper::DownloadConfig list;
    co_await SolitaireHelper::LoadingBundle(kEventList, list);
    if (!list.download_bytes)
        co_return;
    co_await engine::NextFrame();
    UpdateMonthlyConfig(*list.download_bytes);
    list.Dispose();
    SolitaireHelper::DownloadConfig texts;
    co_await SolitaireHelper::LoadingBundle(kEventTexts, texts);
    // Start-up ends here without the texts, before an event is picked. The list stays loaded, and
    // the first pass of NextDownload picks from it.
    if (!texts.download_bytes)
        co_return;
    co_await engine::NextFrame();
    UpdateLocalizationHelper(*texts.download_bytes);
    texts.Dispose();
    co_await engine::NextFrame();
    UpdateBuilderMonthlyConfig();
}

void MonthlyActivityHelper::UpdateMonthlyConfig(const std::vector<uint8_t>& download_bytes)
{
    monthly_configs = MonthlyDefinitions::ParseEventList(AsText(download_bytes), UtcOffset());
}

void MonthlyActivityHelper::UpdateLocalizationHelper(const std::vector<uint8_t>& download_bytes)
{
    MonthlyDefinitions::ParseEventTexts(AsText(download_bytes), localization_helper);
}

void MonthlyActivityHelper::UpdateBuilderMonthlyConfig()
{
    builder_monthly_config.reset();
    if (!definitions_)
        return;
    const int64_t now = DateTicks::Now();
    // The first event in list order whose limit has not passed wins, so the order of the list
    // matters when several qualify. An event that starts later can be picked too, which gets its
    // levels ready ahead of time.
    for (const MonthlyActivityConfig& config : monthly_configs)
        if (config.limit_date >= now) {
            builder_monthly_config = config;
            break;
        }
    UpdateBuilderMonthlyLevels();
}

void MonthlyActivityHelper::UpdateBuilderMonthlyLevels()
{
    if (!builder_monthly_config)
        return;
    // The levels form one flat list, puzzle after puzzle and piece after piece. They are read from
    // the event's file if it holds enough valid deals; otherwise they are dealt now and saved, so
    // that a later run finds the same deals again.
    random_levels.clear();
    const std::string file = MonthlyLevels::FileName(builder_monthly_config->identifier);
    const size_t levels = MonthlyLevels::TotalLevels(puzzle_totals);
    if (auto text = Corvane::Files::FileHelper::ReadText(DataFolder(), file)) {
        if (auto deals = MonthlyLevels::ReadLevelList(*text, levels)) {
            random_levels = std::move(*deals);
            return;
        }
        engine::LogWarning("[Monthly] ", file, " holds lines that are not deals or too few of them; dealt again");
    }
    // RandomLevel reaches a deal by a single index into this list, so the order of sides and codes
    // must stay as it is. UpdateDefinitions has already dropped the sides without codes.
    for (int side : puzzle_totals)
        for (int code : puzzle_styles[side])
            random_levels.push_back(SolutionHelper::LevelSolutionWithMonthly(code));
    Corvane::Files::FileHelper::SaveLines(DataFolder(), file, MonthlyLevels::LevelLines(random_levels));
}

// Replaces the whole progress record, so pieces and puzzles of the old one are gone. A current
// event must be set.
void MonthlyActivityHelper::NewProgress()
{
    MonthlyActivityData fresh;
    fresh.identifier = builder_monthly_config->identifier;
    // The limit is copied into the record, where StartWithGameControl checks it before resuming a
    // monthly game.
    fresh.expired_time = builder_monthly_config->limit_date;
    GameData::Get().monthly_activity_data = std::move(fresh);
}

// Adds a record without looking for an existing one; callers prevent duplicates. The number counts
// from 1, and a current event must be set.
void MonthlyActivityHelper::AppendReward(int number, int64_t play_date)
{
    GameData& data = GameData::Get();
    if (!data.monthly_activity_reward_datas)
        data.monthly_activity_reward_datas.emplace();
    MonthlyActivityRewardData reward;
    reward.play_date = play_date;
    reward.identifier = builder_monthly_config->identifier;
    reward.puzzle_index = number;
    reward.monthly_style = builder_monthly_config->monthly_style;
    data.monthly_activity_reward_datas->push_back(std::move(reward));
}

void MonthlyActivityHelper::LogicInitialized()
{
    if (!builder_monthly_config)
        return;
    GameData& data = GameData::Get();
    if (!data.monthly_activity_data || data.monthly_activity_data->identifier != builder_monthly_config->identifier) {
        NewProgress();
        AnalyticsHelper::LogEvent("start_monthly");
        // A monthly game in the save belonged to the progress just replaced, so it goes on as a
        // random game and its win does not count for the new event.
        if (data.gameType == GameType::Monthly_Game)
            data.gameType = GameType::Random_Game;
    } else if (!MonthlyProgress::FitsPuzzles(*data.monthly_activity_data, puzzle_totals)) {
        engine::LogWarning("[Monthly] the progress in ", builder_monthly_config->identifier,
                           " names a puzzle or pieces that do not exist; it starts again");
        NewProgress();
        if (data.gameType == GameType::Monthly_Game)
            data.gameType = GameType::Random_Game;
    }
    if (!data.monthly_activity_reward_datas)
        data.monthly_activity_reward_datas.emplace();
    auto& rewards = *data.monthly_activity_reward_datas;
    // puzzle_index is the number of finished puzzles: at 2, the records 1 and 2 must exist. Only
    // those missing are added, so calling this repeatedly makes no duplicates.
    for (int p = 1; p <= data.monthly_activity_data->puzzle_index; ++p) {
        const bool held = std::any_of(rewards.begin(), rewards.end(), [&](const MonthlyActivityRewardData& r) {
            return r.identifier == builder_monthly_config->identifier && r.puzzle_index == p;
        });
        if (!held)
            AppendReward(p, DateTicks::Now());
    }
}

std::optional<std::vector<int>> MonthlyActivityHelper::RandomLevel(int puzzle_index, int play_level)
{
    auto index = MonthlyLevels::LevelIndex(puzzle_totals, puzzle_index, play_level);
    // The index is checked against the deals actually held as well, since the list is empty until
    // an event has been picked.
    if (!index || *index >= random_levels.size())
        return std::nullopt;
    return random_levels[*index];
}

void MonthlyActivityHelper::StartWithGameControl()
{
    GameData& data = GameData::Get();
    if (data.gameType != GameType::Monthly_Game)
        return;
    if (!builder_monthly_config) {
        data.gameType = GameType::Random_Game;
        return;
    }
    // This may already turn the game into a random one, when the progress is of another event or
    // does not fit the puzzles. The dates are checked afterwards, on the record that is now
    // current.
    LogicInitialized();
    const int64_t now = DateTicks::Now();
    if (builder_monthly_config->start_date > now ||
        (data.monthly_activity_data && data.monthly_activity_data->expired_time < now))
        data.gameType = GameType::Random_Game;
}

void MonthlyActivityHelper::StartLevel(int puzzle_index, int play_level)
{
    auto deal = RandomLevel(puzzle_index, play_level);
    GameData& data = GameData::Get();
    if (!deal || !data.monthly_activity_data)
        return;
    AnalyticsHelper::LogEvent("play_monthly");
    // Noted before the game starts, because LevelCompleted reads it to learn which level was won.
    data.monthly_activity_data->play_level = play_level;
    if (GameControl* table = GameControl::Get())
        table->NewGame(false, GameType::Monthly_Game, *deal);
}

void MonthlyActivityHelper::LevelCompleted(std::function<void()> action)
{
    GameData& data = GameData::Get();
    if (builder_monthly_config && data.gameType == GameType::Monthly_Game) {
        LogicInitialized();
        // The pointer is taken only after LogicInitialized, which may have replaced the record.
        MonthlyActivityData* progress = data.monthly_activity_data ? &*data.monthly_activity_data : nullptr;
        if (progress && progress->play_level > 0) {
            // The level moves from being played to waiting for entry. With play_level back at -1,
            // a second call finds nothing to hand over and runs the action directly.
            progress->remain_level = progress->play_level;
            progress->play_level = -1;
            JoinMonthlyScene(std::move(action));
            return;
        }
    }
    if (action)
        action();
}

bool MonthlyActivityHelper::EnterWonLevel()
{
    GameData& data = GameData::Get();
    if (!builder_monthly_config || !data.monthly_activity_data)
        return false;
    MonthlyActivityData& progress = *data.monthly_activity_data;
    // Taken before the progress is handed on for the win to be entered, so that the reward names
    // the puzzle just played even if the index moves on.
    const int number = progress.puzzle_index + 1;
    // With every puzzle finished, index 3 of 3 for instance, there is no puzzle to enter the level
    // into. The waiting level is dropped, and the pieces are not asked for with an index past the
    // end.
    if (progress.puzzle_index >= static_cast<int>(puzzle_totals.size())) {
        progress.remain_level = 0;
        return false;
    }
    const int pieces = MonthlyLevels::PieceCount(puzzle_totals, progress.puzzle_index);
    if (MonthlyProgress::EnterWonLevel(progress, pieces) != MonthlyProgress::Entered::Collected)
        return false;
    AnalyticsHelper::LogEvent("puzzle_reward", number);
    AppendReward(number, DateTicks::Now());
    return true;
}

// Sets the progress directly: puzzle_index 2 with play_levels 3 gives two finished puzzles and
// pieces 1 to 3 of the third.
void MonthlyActivityHelper::StartRewardWithProgress(int puzzle_index, int play_levels)
{
    LogicInitialized();
    GameData& data = GameData::Get();
    if (!data.monthly_activity_data)
        return;
    MonthlyActivityData& progress = *data.monthly_activity_data;
    progress.play_level = -1;
    progress.remain_level = 0;
    progress.puzzle_index = puzzle_index;
    progress.level_completed.clear();
    for (int k = 1; k <= play_levels; ++k)
        progress.level_completed.push_back(k);
    // This event's old records go first, including those LogicInitialized may just have added, so
    // the loop below leaves one for each finished puzzle. Records of other events stay.
    std::erase_if(*data.monthly_activity_reward_datas, [](const MonthlyActivityRewardData& r) {
        return r.identifier == builder_monthly_config->identifier;
    });
    for (int p = 1; p <= puzzle_index; ++p)
        AppendReward(p, DateTicks::Now());
}

engine::Routine MonthlyActivityHelper::DebugMonthlys()
{
    SolitaireHelper::DownloadConfig config;
    co_await SolitaireHelper::LoadingBundle(kDebugEventList, config);
    if (!config.download_bytes)
        co_return;
    GameData& data = GameData::Get();
    if (!data.monthly_activity_reward_datas)
        data.monthly_activity_reward_datas.emplace();
    auto& rewards = *data.monthly_activity_reward_datas;
    for (const MonthlyActivityConfig& event :
         MonthlyDefinitions::ParseEventList(AsText(*config.download_bytes), UtcOffset())) {
        // Removing the event's records before adding three new ones keeps a repeated run from
        // piling up duplicates.
        std::erase_if(rewards, [&](const MonthlyActivityRewardData& r) { return r.identifier == event.identifier; });
        for (int p = 1; p <= 3; ++p)
            rewards.push_back({event.start_date, event.identifier, p, event.monthly_style, 0});
    }
    config.Dispose();
}

engine::Routine MonthlyActivityHelper::StartDownload()
{
    co_await engine::NextFrame();
    const std::string folder = DataFolder();
    SolitaireHelper::DownloadConfig texts;
    co_await SolitaireHelper::DownloadFromAzure(kEventTexts, texts, "", 0, 0);
    // The texts come before the list, and a failed download ends the routine, so a new list is not
    // taken over without its texts. What was loaded earlier stays in use.
    if (!texts.download_bytes)
        co_return;
    UpdateLocalizationHelper(*texts.download_bytes);
    Corvane::Files::FileHelper::SaveBytes(folder, kEventTexts, *texts.download_bytes);
    texts.Dispose();
    SolitaireHelper::DownloadConfig list;
    co_await SolitaireHelper::DownloadFromAzure(kEventList, list, "", 0, 0);
    if (!list.download_bytes)
        co_return;
    UpdateMonthlyConfig(*list.download_bytes);
    Corvane::Files::FileHelper::SaveBytes(folder, kEventList, *list.download_bytes);
    list.Dispose();
    // Definitions missing at start-up may have arrived with new content since.
    if (!definitions_)
        UpdateDefinitions(TextAsset("puzzle_totals.txt"), TextAsset("puzzle_styles.json"));
    // The event is picked again because the list or the definitions may have changed; this also
    // prepares its levels.
    UpdateBuilderMonthlyConfig();
    if (!builder_monthly_config)
        co_return;
    // A copy, because the current event may be replaced while the downloads below are awaited.
    const std::string identifier = builder_monthly_config->identifier;
    for (int n = 1; n <= static_cast<int>(puzzle_totals.size()); ++n) {
        for (const std::string& path : {ThumbnailPath(identifier, n), DetailPath(identifier, n)}) {
            if (SolitaireHelper::IsAtLocal(path))
                continue;
            SolitaireHelper::DownloadConfig picture;
            co_await SolitaireHelper::DownloadFromAzure(path, picture, "", 0, 0);
            // A picture that fails to arrive is passed over and the rest go on; the next round
            // asks for it again, since it is still not local.
            if (picture.download_bytes)
                Corvane::Files::FileHelper::SaveBytes(folder, path, *picture.download_bytes);
            picture.Dispose();
        }
    }
}

engine::Routine MonthlyActivityHelper::StartRewardDownload()
{
    const GameData& data = GameData::Get();
    if (!data.monthly_activity_reward_datas)
        co_return;
    // The list is copied because the game may add or remove records while a download is awaited,
    // which would invalidate the loop's iterators.
    const std::vector<MonthlyActivityRewardData> rewards = *data.monthly_activity_reward_datas;
    for (const MonthlyActivityRewardData& reward : rewards) {
        const std::string path = ThumbnailPath(reward.identifier, reward.puzzle_index);
        if (SolitaireHelper::IsAtLocal(path))
            continue;
        SolitaireHelper::DownloadConfig picture;
        co_await SolitaireHelper::DownloadFromAzure(path, picture, "", 0, 0);
        if (picture.download_bytes)
            Corvane::Files::FileHelper::SaveBytes(DataFolder(), path, *picture.download_bytes);
        picture.Dispose();
    }
}

// Returns at once when there is no event or it has ended. The wait is worked out once, from the
// limit date at the time of the call.
engine::Routine MonthlyActivityHelper::WaitMonthlyCompleted()
{
    if (!builder_monthly_config)
        co_return;
    const int64_t left = builder_monthly_config->limit_date - DateTicks::Now();
    if (left > 0)
        co_await engine::WaitForSecondsRealtime(static_cast<double>(left) / DateTicks::kTicksPerSecond);
}

engine::Routine MonthlyActivityHelper::NextDownload()
{
    for (;;) {
        co_await WaitMonthlyCompleted();
        UpdateBuilderMonthlyConfig();
        co_await WaitMonthlyCompleted();
        // With no event left both waits return at once, and this hour is what keeps the loop from
        // running without pause.
        co_await engine::WaitForSecondsRealtime(3600);
        co_await StartDownload();
    }
}
