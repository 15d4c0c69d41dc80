#pragma once
// The game's own name, package, content server and window title, which main()
// hands to the host.
#include "engine/app/AppIdentity.h"

class SolitaireIdentity {
public:
    // No network, or no server given: requests to a reserved name fail fast and are retried quietly.
    static constexpr const char* kContentServer = "https://content.vellumtide.invalid/vellumtide";

    static engine::AppIdentity Get() { return {"solitaire", "com.corvane.solitaire", kContentServer, "Solitaire"}; }
};
