#pragma once
// The knobs of the stand-in ads and consent services, and the device facts
// the ad policy reads, from the command line:
//
//   --consent-required yes|no      the consent form is required (default no)
//   --ads-fill KIND=RATE           share of loads that get an ad, 0..1
//   --ads-delay KIND=S | KIND=A-B  seconds a load takes (uniform between A and B)
//   --ads-no-fill                  no load ever gets an ad
//   --device-memory MB, --device-graphics NAME, --device-processor TEXT
//
// KIND is banner, interstitial, appopen, rewarded or all. The defaults
// behave like a real network: most loads succeed within 0.2 to 2 s.
#include "game/ads/AdsService.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

struct StandInAdsOptions {
    struct Load {
        double fill = 0.9;
        double minDelay = 0.2;
        double maxDelay = 2.0;
    };

    bool consentRequired = false;
    std::array<Load, 4> loads{}; // by AdKind
    unsigned seed = 2024;
    int deviceMemoryMb = 4096;
    std::string graphicsDeviceName = "Software Rasterizer";
    std::string processorType = "x86-64 desktop";

    // The arguments these were read from.
    std::vector<std::string> arguments;

    const Load& For(AdKind kind) const { return loads[static_cast<size_t>(kind)]; }

    // Nullopt with `error` set on a bad option.
    static std::optional<StandInAdsOptions> Parse(const std::vector<std::string>& arguments, std::string& error);

    // The options of this run (main sets them from the command line).
    static StandInAdsOptions& Current();
    // The debug setting: more of the same options, space-separated, stored under
    // this preference key, read when the ads start and taken after the command line's.
    static constexpr const char* kDebugKey = "debug_ads_options";
    static StandInAdsOptions WithDebugSetting(const StandInAdsOptions& options, const std::string& stored);
};
