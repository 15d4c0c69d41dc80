#pragma once
// The game's orientation: which family of table screens is shown. Stored
// and compared as its integer value.

namespace Corvane::ScreenOrientations {

enum class CorvaneOrientation { Portrait = 0, Landscape = 1 };

// "Vertical" or "Horizontal": the folder of screen templates for it.
inline const char* FolderName(CorvaneOrientation orientation)
{
    return orientation == CorvaneOrientation::Landscape ? "Horizontal" : "Vertical";
}

} // namespace Corvane::ScreenOrientations
