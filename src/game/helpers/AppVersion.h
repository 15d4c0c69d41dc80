#pragma once
// The app's version text, as the store lists it ("1.0.0").
#include <string_view>

class AppVersion {
public:
    static std::string_view Text();
};
