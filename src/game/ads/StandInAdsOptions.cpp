/*
 * Turns argument words into the ads settings of a run. Parse starts from the defaults and applies
 * the words from left to right, so a later option overrides an earlier one, and the first bad word
 * gives an error text and no result. WithDebugSetting parses the kept arguments again with the
 * stored words added at the end, so the stored ones win. Current hands out one shared, changeable
 * instance.
 */
#include "game/ads/StandInAdsOptions.h"

#include "game/services/RemoteConfigValues.h"

#include "engine/core/Log.h"

#include <charconv>
#include <sstream>

namespace {

// Names must match exactly; an unknown one gives nullopt, which Parse reports as a bad value.
std::optional<std::vector<AdKind>> KindsOf(std::string_view name)
{
    if (name == "banner")
        return std::vector{AdKind::Banner};
    if (name == "interstitial")
        return std::vector{AdKind::Interstitial};
    if (name == "appopen")
        return std::vector{AdKind::AppOpen};
    if (name == "rewarded")
        return std::vector{AdKind::Rewarded};
    if (name == "all")
        return std::vector{AdKind::Banner, AdKind::Interstitial, AdKind::AppOpen, AdKind::Rewarded};
    return std::nullopt;
}

std::optional<double> Number(std::string_view text)
{
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used, so "0.5x" is refused. Writing the test as !(value >= 0) also
    // refuses NaN, and the upper limit refuses infinity.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(value >= 0) || value > 1e6)
        return std::nullopt;
    return value;
}

} // namespace

StandInAdsOptions StandInAdsOptions::WithDebugSetting(const StandInAdsOptions& options, const std::string& stored)
{
    std::vector<std::string> arguments = options.arguments;
    std::istringstream words(stored);
    // Words are split at white space, so a stored value can't contain a space.
    for (std::string word; words >> word;)
        arguments.push_back(word);
    std::string error;
    auto combined = Parse(arguments, error);
    if (!combined) {
        engine::LogWarning("[Ads] the setting ", kDebugKey, " is not used: ", error);
        // One bad stored word drops the whole setting, and the given options stay as they were.
        return options;
    }
    return *combined;
}

StandInAdsOptions& StandInAdsOptions::Current()
{
    static StandInAdsOptions options;
    return options;
}

std::optional<StandInAdsOptions> StandInAdsOptions::Parse(const std::vector<std::string>& arguments, std::string& error)
{
    StandInAdsOptions o;
    o.arguments = arguments;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // The one option without a value, so it is handled before the next word is taken. A later
        // --ads-fill can still raise a kind again.
        if (name == "--ads-no-fill") {
            for (Load& load : o.loads)
                load.fill = 0;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        auto bad = [&] {
            error = "bad value for " + name + ": " + value;
            return std::nullopt;
        };
        if (name == "--consent-required") {
            if (value != "yes" && value != "no")
                return bad();
            o.consentRequired = value == "yes";
        } else if (name == "--ads-fill" || name == "--ads-delay") {
            size_t equals = value.find('=');
            // Without an equals sign there are no kinds, so the value is refused before the amount
            // is cut out.
            auto kinds =
                equals == std::string::npos ? std::nullopt : KindsOf(std::string_view(value).substr(0, equals));
            if (!kinds)
                return bad();
            std::string_view amount = std::string_view(value).substr(equals + 1);
            if (name == "--ads-fill") {
                auto rate = Number(amount);
                if (!rate || *rate > 1)
                    return bad();
                for (AdKind kind : *kinds)
                    o.loads[static_cast<size_t>(kind)].fill = *rate;
            } else {
                // "0.5-2" gives a delay from 0.5 to 2, and "3" sets both ends to 3. "2-1" is
                // refused for its order, and "-1" because nothing stands before the dash.
                size_t dash = amount.find('-');
                auto low = Number(amount.substr(0, dash));
                auto high = dash == std::string_view::npos ? low : Number(amount.substr(dash + 1));
                if (!low || !high || *high < *low)
                    return bad();
                for (AdKind kind : *kinds) {
                    o.loads[static_cast<size_t>(kind)].minDelay = *low;
                    o.loads[static_cast<size_t>(kind)].maxDelay = *high;
                }
            }
        } else if (name == "--device-memory") {
            int mb = RemoteConfigValues::ReadInt(value);
            if (mb <= 0)
                return bad();
            o.deviceMemoryMb = mb;
        } else if (name == "--device-graphics") {
            o.graphicsDeviceName = value;
        } else if (name == "--device-processor") {
            o.processorType = value;
        } else if (name == "--ads-seed") {
            o.seed = static_cast<unsigned>(RemoteConfigValues::ReadInt(value));
        } else {
            error = "unknown option " + name;
            return std::nullopt;
        }
    }
    return o;
}
