#pragma once
// Lets record fields that may be absent (std::optional) be stored as JSON
// null, the way the records kept them from the start. nlohmann 3.11 has no
// conversion of its own for std::optional.
#include <nlohmann/json.hpp>

#include <optional>

namespace nlohmann {

template <typename T> struct adl_serializer<std::optional<T>> {
    template <typename BasicJson> static void to_json(BasicJson& j, const std::optional<T>& value)
    {
        if (value)
            j = *value;
        else
            j = nullptr;
    }

    template <typename BasicJson> static void from_json(const BasicJson& j, std::optional<T>& value)
    {
        if (j.is_null())
            value.reset();
        else
            value = j.template get<T>();
    }
};

} // namespace nlohmann
