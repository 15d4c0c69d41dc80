#include "game/helpers/AnalyticsHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "framework/Files/FileHelper.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

nlohmann::json& Remote()
{
    static nlohmann::json values = nlohmann::json::object();
    return values;
}

const nlohmann::json* Find(std::string_view key)
{
    const nlohmann::json& values = Remote();
    auto it = values.find(std::string(key));
    return it == values.end() ? nullptr : &*it;
}

// Remote values arrive as numbers or as their text.
std::optional<double> AsNumber(const nlohmann::json& value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        char* end = nullptr;
        double number = std::strtod(text.c_str(), &end);
        if (end != text.c_str() && *end == '\0' && std::isfinite(number))
            return number;
    }
    return std::nullopt;
}

} // namespace

void AnalyticsHelper::Initialized()
{
    const std::filesystem::path& dataDir = engine::Current().dataDir;
    if (dataDir.empty())
        return;
    std::optional<std::string> text;
    try {
        text = Corvane::Files::FileHelper::ReadText((dataDir / "remote_config.json").string());
    } catch (const std::exception& error) {
        engine::LogWarning("[Analytics] remote settings cannot be read: ", error.what());
    }
    if (text)
        SetRemoteConfig(*text);
}

void AnalyticsHelper::SetRemoteConfig(std::string_view json)
{
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object()) {
        engine::LogWarning("[Analytics] remote settings are not a JSON object; none are used");
        parsed = nlohmann::json::object();
    }
    Remote() = std::move(parsed);
}

void AnalyticsHelper::LogEvent(const std::string& name) { engine::Log("[Analytics] ", name); }

void AnalyticsHelper::LogEvent(const std::string& name, long long value) { engine::Log("[Analytics] ", name, " ", value); }

void AnalyticsHelper::LogEvent(const std::string& name, const std::string& parameter, long long value)
{
    engine::Log("[Analytics] ", name, " ", parameter, "=", value);
}

int AnalyticsHelper::GetIntValue(std::string_view key)
{
    const nlohmann::json* value = Find(key);
    std::optional<double> number = value ? AsNumber(*value) : std::nullopt;
    if (!number || std::abs(*number) > 2e9)
        return 0;
    return static_cast<int>(*number);
}

double AnalyticsHelper::GetFloatValue(std::string_view key)
{
    const nlohmann::json* value = Find(key);
    return value ? AsNumber(*value).value_or(0.0) : 0.0;
}

std::optional<std::string> AnalyticsHelper::GetStringValue(std::string_view key)
{
    const nlohmann::json* value = Find(key);
    if (!value)
        return std::nullopt;
    return value->is_string() ? value->get<std::string>() : value->dump();
}
