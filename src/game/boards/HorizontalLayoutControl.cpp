/*
 * Sets the row's spacing once, at the end of the frame in which the component awakes.
 */
#include "game/boards/HorizontalLayoutControl.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/HorizontalLayoutGroup.h"

void HorizontalLayoutControl::Awake()
{
    // The object is passed as a parameter, which the coroutine keeps; a capture would die with the
    // temporary lambda.
    StartRoutine([](HorizontalLayoutControl* self) -> engine::Routine {
        co_await engine::EndOfFrame();
        if (auto* row = self->gameObject()->GetComponent<engine::HorizontalLayoutGroup>())
            row->SetSpacing(kRowSpacing);
    }(this));
}
