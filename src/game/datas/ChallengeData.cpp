/*
 * Keeps the daily challenge record, loaded once by Get and cached until ForgetLoaded. The counting
 * methods build on each other: FirstDay sets the lower limit, CountedDays filters the list by it,
 * and CountSolved counts the wins in that result. RecordWin changes memory only, so a win lasts
 * only once the record is written.
 */
#include "game/datas/ChallengeData.h"

#include "framework/Helpers/CorvaneHelper.h"
#include "game/helpers/DateTicks.h"

#include <memory>
#include <set>

namespace {
std::unique_ptr<ChallengeData> challengeData;

const int64_t kEarliest = DateTicks::FromDate(2017, 1, 1);
const int64_t kLatest = DateTicks::FromDate(2099, 12, 31);
} // namespace

ChallengeData& ChallengeData::Get()
{
    if (challengeData)
        return *challengeData;
    auto stored = Corvane::Helpers::CorvaneHelper::GetData<ChallengeData>(CHALLENGEDATA_FILE_NAME);
    challengeData = std::make_unique<ChallengeData>(stored ? std::move(*stored) : MakeFresh());
    return *challengeData;
}

// References obtained from Get dangle after this call.
void ChallengeData::ForgetLoaded() { challengeData.reset(); }

ChallengeData ChallengeData::MakeFresh()
{
    int64_t d = DateTicks::FromDate(2017, 11, 11);
    // From 12 November 2017 on, the present date replaces the fixed one: a start in May 2024 gives
    // 1 January 2024.
    if (d < DateTicks::Today())
        d = DateTicks::Now();
    ChallengeData fresh;
    fresh.first_install_time = DateTicks::FromDate(DateTicks::YearOf(d), 1, 1);
    return fresh;
}

void ChallengeData::Save() const
{
    WriteToStore();
    Corvane::Helpers::CorvaneHelper::SaveData();
}

void ChallengeData::WriteToStore() const { Corvane::Helpers::CorvaneHelper::SetData(CHALLENGEDATA_FILE_NAME, *this); }

ChallengeDayData* ChallengeData::Find(int64_t date)
{
    for (ChallengeDayData& day : challengeDay_list)
        if (day.datetime == date)
            return &day;
    return nullptr;
}

int64_t ChallengeData::FirstDay() const
{
    // An unset 0 also falls below the range and reads as 1 January of this year.
    if (first_install_time < kEarliest || first_install_time > kLatest)
        return DateTicks::FromDate(DateTicks::YearOf(DateTicks::Today()), 1, 1);
    return DateTicks::DateOf(first_install_time);
}

std::vector<const ChallengeDayData*> ChallengeData::CountedDays() const
{
    const int64_t first = FirstDay(), today = DateTicks::Today();
    std::set<int64_t> seen;
    std::vector<const ChallengeDayData*> counted;
    // The insert comes last, so only days in range enter the set, and it fails for a repeated day.
    // The pointers lead into challengeDay_list and hold only while it is unchanged.
    for (const ChallengeDayData& day : challengeDay_list)
        if (day.datetime >= first && day.datetime <= today && seen.insert(day.datetime).second)
            counted.push_back(&day);
    return counted;
}

int ChallengeData::CountSolved() const
{
    int solved = 0;
    for (const ChallengeDayData* day : CountedDays())
        solved += day->solved_Level > 0 ? 1 : 0;
    return solved;
}

void ChallengeData::RecordWin(int64_t today)
{
    ChallengeDayData* day = Find(current_play_date);
    // A day without a record is ignored, and a result of 1 is not raised to 2 by a replay.
    if (!day || day->solved_Level != 0)
        return;
    day->solved_Level = DateTicks::DateOf(current_play_date) == DateTicks::DateOf(today) ? 2 : 1;
}
