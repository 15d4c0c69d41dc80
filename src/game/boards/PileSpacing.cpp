/*
 * Fits a pile into its room by shrinking the face-down steps first and the face-up steps only when
 * that is not enough.
 */
#include "game/boards/PileSpacing.h"

#include <algorithm>

PileSteps PileSpacing::Fit(int onFaceDown, int onFaceUp, float room)
{
    PileSteps steps{kFaceDownStep, kFaceUpStep};
    if (onFaceDown * kFaceDownStep + onFaceUp * kFaceUpStep <= room)
        return steps;
    // With 4 face-down and 5 face-up steps in 400 units, (400 - 365) / 4 = 8.75 is under the
    // minimum, so face-down becomes 10 and face-up (400 - 40) / 5 = 72.
    if (onFaceDown > 0) {
        float down = (room - onFaceUp * kFaceUpStep) / onFaceDown;
        if (down >= kFaceDownMinStep) {
            steps.faceDown = down;
            return steps;
        }
        steps.faceDown = kFaceDownMinStep;
    }
    // The readable minimum wins over the room, so a very long pile can still overrun it.
    if (onFaceUp > 0)
        steps.faceUp = std::max(kReadableFaceUpStep, (room - onFaceDown * steps.faceDown) / onFaceUp);
    return steps;
}
