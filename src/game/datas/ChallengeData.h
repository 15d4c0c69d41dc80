#pragma once
// The daily challenge's progress: the first day the calendar offers, the day
// being played, and a record per day ever started. Read once at start-up,
// stored by the table at its save points.
//
//   ChallengeData& challenge = ChallengeData::Get();
//   const ChallengeDayData* day = challenge.Find(DateTicks::Today());
//   challenge.Save();                               // durable at once
#include "engine/store/JsonFields.h"
#include "game/datas/ChallengeDayData.h"

#include <cstdint>
#include <string_view>
#include <vector>

class ChallengeData {
public:
    static constexpr std::string_view CHALLENGEDATA_FILE_NAME = "_SOLITAIRE_CHALLENGEDATA_FILE_NAME_2";

    int64_t first_install_time = 0;
    int64_t current_play_date = 0;
    std::vector<ChallengeDayData> challengeDay_list;

    // The loaded record: read on the first call, a fresh one (not stored) when
    // nothing readable is stored.
    static ChallengeData& Get();
    static void ForgetLoaded();
    // A new player's record: the calendar starts on 1 January of this year
    // (of 2017 for any start up to 11 November 2017).
    static ChallengeData MakeFresh();

    // Writes the record and flushes the store.
    void Save() const;
    // Writes the record without flushing: the table's save flushes once for all its records.
    void WriteToStore() const;

    // The first record of a day (a later duplicate never counts), or null.
    ChallengeDayData* Find(int64_t date);
    // The first offered day as the calendar uses it: a stored day that is
    // not a day of 2017 to 2099 reads as 1 January of this year.
    int64_t FirstDay() const;
    // The records that count: the first of each day, from FirstDay() to today.
    // The others stay stored.
    std::vector<const ChallengeDayData*> CountedDays() const;
    // Won days among them.
    int CountSolved() const;
    // Marks the day being played won: 2 on that very day, 1 later; a won day never changes.
    void RecordWin(int64_t today);
};

ENGINE_JSON_FIELDS(ChallengeData, first_install_time, current_play_date, challengeDay_list)
