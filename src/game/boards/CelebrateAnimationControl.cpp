/*
 * Turns the celebration option into a choice and hands the callback to that choreography. With
 * "off" the callback runs here instead, so the caller continues either way.
 */
#include "game/boards/CelebrateAnimationControl.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "game/boards/CelebrateAnimation_1.h"
#include "game/boards/CelebrateAnimation_2.h"
#include "game/boards/CelebrateAnimation_3.h"
#include "game/boards/CelebrateAnimation_4.h"
#include "game/boards/CelebrateAnimation_5.h"
#include "game/boards/CelebrateAnimation_6.h"

#include <random>

// The choreographies must be owned by shared pointers, because their stages call shared_from_this
// to stay alive after this control has gone.
CelebrateAnimationControl::CelebrateAnimationControl()
    : animations{std::make_shared<CelebrateAnimation_1>(), std::make_shared<CelebrateAnimation_2>(),
                 std::make_shared<CelebrateAnimation_3>(), std::make_shared<CelebrateAnimation_4>(),
                 std::make_shared<CelebrateAnimation_5>(), std::make_shared<CelebrateAnimation_6>()}
{
}

std::optional<int> CelebrateAnimationControl::ParseForced(std::string_view value)
{
    if (value == "off")
        return 0;
    // The upper bound is '1' + 6 = '7', exclusive: "3" gives 3, while "0", "7", "12" and an empty
    // value give nullopt.
    if (value.size() == 1 && value[0] >= '1' && value[0] < '1' + kAnimationCount)
        return value[0] - '0';
    return std::nullopt;
}

void CelebrateAnimationControl::Play(std::function<void()> callback)
{
    std::optional<int> forced = ParseForced(engine::Current().celebration);
    // An empty optional does not equal 0, so an unset option goes on to the random choice.
    if (forced == 0) {
        if (callback)
            callback();
        return;
    }
    int chosen = 0;
    if (forced) {
        // Option values count from 1, the vector from 0.
        chosen = *forced - 1;
    } else {
        std::mt19937 random(std::random_device{}());
        chosen = std::uniform_int_distribution<int>(0, kAnimationCount - 1)(random);
    }
    engine::Log("celebration ", chosen + 1);
    animations[chosen]->Play(std::move(callback));
}
