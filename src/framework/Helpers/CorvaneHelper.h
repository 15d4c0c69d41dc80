#pragma once
// Whole records kept as JSON texts in the preference store.
//
//   CorvaneHelper::SetData("_SOLITAIRE_STATS_DTAT_FILE_NAME_2", stats);   // visible at once
//   CorvaneHelper::SaveData();                                            // flushed to disk
//   auto stats = CorvaneHelper::GetData<StatisticsData>(key);             // nullopt: make a fresh one
//
// Records map to JSON with ENGINE_JSON_FIELDS (engine/store/JsonFields.h).
// A stored text that cannot be read back is logged once, kept under
// key + ".corrupt" and read as absent; GetData never throws.
#include "engine/store/JsonFields.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Helpers {

class CorvaneHelper {
public:
    static constexpr const char* kCorruptSuffix = ".corrupt";

    template <typename T> static std::optional<T> GetData(std::string_view key)
    {
        auto text = ReadText(key);
        if (!text)
            return std::nullopt;
        try {
            return engine::OrderedJson::parse(*text).template get<T>();
        } catch (const std::exception& error) {
            SetAside(key, *text, error.what());
        } catch (...) {
            SetAside(key, *text, "unknown error");
        }
        return std::nullopt;
    }

    template <typename T> static void SetData(std::string_view key, const T& record)
    {
        engine::OrderedJson json = record;
        // Invalid UTF-8 in a text field is replaced rather than thrown on.
        WriteText(key, json.dump(-1, ' ', false, engine::OrderedJson::error_handler_t::replace));
    }

    // Flushes the whole preference store.
    static void SaveData();

private:
    // The stored text; nullopt when the key is missing or empty, or no store is installed.
    static std::optional<std::string> ReadText(std::string_view key);
    static void WriteText(std::string_view key, std::string text);
    static void SetAside(std::string_view key, const std::string& text, const char* reason);
};

} // namespace Corvane::Helpers
