/*
 * Derives the stored year from play_date, so UpdateData must run after that date is set.
 */
#include "game/datas/MonthlyActivityRewardData.h"

#include "game/helpers/DateTicks.h"

void MonthlyActivityRewardData::UpdateData() { year = DateTicks::YearOf(play_date); }
