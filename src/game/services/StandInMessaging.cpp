/*
 * Each request makes a round trip: a job on the worker posts the reply, and the caller's callback
 * then runs from the main-thread queue.
 */
#include "game/services/StandInMessaging.h"

void StandInMessaging::CheckDependencies(bool available, std::function<void(bool)> answer)
{
    worker_.Run(
        [this, available, answer = std::move(answer)] { worker_.Answer([available, answer] { answer(available); }); });
}

void StandInMessaging::RequestToken(std::function<void(const std::string&)> answer)
{
    worker_.Run(
        [this, answer = std::move(answer)] { worker_.Answer([answer] { answer("local-standin-device-token"); }); });
}
