#include "game/helpers/TablePopups.h"

#include "engine/core/Log.h"

void TablePopups::Open(const std::string& name) { engine::Log("popup ", name, " is not available yet"); }
