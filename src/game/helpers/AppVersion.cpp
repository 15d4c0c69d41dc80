/*
 * Gives callers SOLITAIRE_APP_VERSION as a string view.
 */
#include "game/helpers/AppVersion.h"

std::string_view AppVersion::Text() { return SOLITAIRE_APP_VERSION; }
