/*
 * Keeps one lazily loaded record in memory. Save only hands it to the store without flushing, and
 * ForgetLoaded makes the next Get read again, ending earlier references and dropping unsaved
 * changes.
 */
#include "game/datas/WinnableData.h"

#include "framework/Helpers/CorvaneHelper.h"

#include <memory>

namespace {
std::unique_ptr<WinnableData> winnableData;
} // namespace

WinnableData& WinnableData::Get()
{
    if (!winnableData) {
        std::optional<WinnableData> stored = Corvane::Helpers::CorvaneHelper::GetData<WinnableData>(fileName);
        winnableData = std::make_unique<WinnableData>(stored ? std::move(*stored) : WinnableData{});
    }
    return *winnableData;
}

void WinnableData::ForgetLoaded() { winnableData.reset(); }

void WinnableData::Save() const { Corvane::Helpers::CorvaneHelper::SetData(fileName, *this); }
