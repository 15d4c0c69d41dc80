// The stored game record, read as the game reads it at start (repair included),
// then written back and read again as the next start would.
#include "FuzzSupport.h"
#include "framework/Helpers/CorvaneHelper.h"
#include "game/datas/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& env = fuzz::Installed();
    env.prefs.DeleteAll();
    env.prefs.Set(GameData::fileName, fuzz::Text(data, size));
    GameData::ForgetLoaded();
    GameData& game = GameData::Get();
    Corvane::Helpers::CorvaneHelper::SetData(GameData::fileName, game);
    GameData::ForgetLoaded();
    GameData::Get();
    GameData::ForgetLoaded();
    return 0;
}
