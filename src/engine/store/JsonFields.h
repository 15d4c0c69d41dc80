#pragma once
// Maps plain record structs to JSON objects whose members are the fields in
// declaration order.
//
//   struct SettingData { bool isSound = true; int drawType = 0; };
//   ENGINE_JSON_FIELDS(SettingData, isSound, drawType)
//
//   engine::OrderedJson j = record;          // {"isSound":true,"drawType":0}
//   record = j.get<SettingData>();           // a missing key keeps the constructor value
//
// Enumerations are stored as their integer values. A floating-point member
// stored as null (how NaN is written) reads as NaN. An integer member stored
// as a number beyond its type's range reads as the nearest end of the range,
// and a fraction is cut toward zero; so does each number of a list of numbers. A value of the wrong kind
// throws nlohmann::json::exception; callers that read stored text catch it.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <vector>

namespace engine {

using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

namespace detail {

template <typename T> void JsonPut(OrderedJson& j, const char* name, const T& value)
{
    if constexpr (std::is_enum_v<T>)
        j[name] = static_cast<std::underlying_type_t<T>>(value);
    else
        j[name] = value;
}

// Casting a double or a wider integer beyond T's range is undefined or wraps;
// a stored record must not decide which.
template <typename T> T SaturatedInteger(const OrderedJson& j)
{
    using Limits = std::numeric_limits<T>;
    if (j.is_number_float()) {
        double value = j.template get<double>();
        if (std::isnan(value))
            return 0;
        if (value <= static_cast<double>(Limits::min()))
            return Limits::min();
        // max() may round up to a double just above it, so compare with >=.
        if (value >= static_cast<double>(Limits::max()))
            return Limits::max();
        return static_cast<T>(value);
    }
    if (j.is_number_unsigned()) {
        auto value = j.template get<uint64_t>();
        return value > static_cast<uint64_t>(Limits::max()) ? Limits::max() : static_cast<T>(value);
    }
    auto value = j.template get<int64_t>();
    if constexpr (std::is_signed_v<T>) {
        if (value < static_cast<int64_t>(Limits::min()))
            return Limits::min();
        if (value > static_cast<int64_t>(Limits::max()))
            return Limits::max();
    } else {
        if (value < 0)
            return 0;
        if (static_cast<uint64_t>(value) > static_cast<uint64_t>(Limits::max()))
            return Limits::max();
    }
    return static_cast<T>(value);
}

template <typename T> struct IsNumberList : std::false_type {
};
template <typename U, typename A>
struct IsNumberList<std::vector<U, A>>
    : std::bool_constant<!std::is_same_v<U, bool> && (std::is_arithmetic_v<U> || std::is_enum_v<U>)> {
};

template <typename T> void JsonTakeValue(const OrderedJson& node, const char* name, T& value)
{
    if constexpr (std::is_enum_v<T>) {
        if (!node.is_number_integer())
            throw OrderedJson::type_error::create(302, std::string("type must be an integer for ") + name, &node);
        value = static_cast<T>(SaturatedInteger<std::underlying_type_t<T>>(node));
    } else if constexpr (std::is_floating_point_v<T>) {
        // A NaN or an infinity is written as null; read it back as what it was
        // rather than losing the whole record. Records check their numbers.
        if (node.is_null()) {
            value = std::numeric_limits<T>::quiet_NaN();
        } else if (node.is_number_float()) {
            // A double beyond a float's range does not convert; it reads as the infinity it overflows to.
            double stored = node.template get<double>();
            value = std::abs(stored) > static_cast<double>(std::numeric_limits<T>::max())
                        ? (stored > 0 ? 1 : -1) * std::numeric_limits<T>::infinity()
                        : static_cast<T>(stored);
        } else {
            value = node.template get<T>();
        }
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (node.is_number())
            value = SaturatedInteger<T>(node);
        else
            node.get_to(value);
    } else if constexpr (IsNumberList<T>::value) {
        // Each number of a list held to its type as a single member is.
        if (!node.is_array())
            throw OrderedJson::type_error::create(302, std::string("type must be an array for ") + name, &node);
        T items(node.size());
        for (size_t i = 0; i < items.size(); ++i)
            JsonTakeValue(node[i], name, items[i]);
        value = std::move(items);
    } else {
        node.get_to(value);
    }
}

template <typename T> void JsonTake(const OrderedJson& j, const char* name, T& value)
{
    auto it = j.find(name);
    if (it != j.end())
        JsonTakeValue(*it, name, value);
}

} // namespace detail
} // namespace engine

#define ENGINE_JSON_PUT_(field) ::engine::detail::JsonPut(j, #field, r.field);
#define ENGINE_JSON_TAKE_(field) ::engine::detail::JsonTake(j, #field, r.field);

// Declares to_json/from_json for Type over the listed fields (up to 64).
#define ENGINE_JSON_FIELDS(Type, ...)                                                                                  \
    inline void to_json(::engine::OrderedJson& j, const Type& r)                                                       \
    {                                                                                                                  \
        j = ::engine::OrderedJson::object();                                                                           \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_PUT_, __VA_ARGS__))                                       \
    }                                                                                                                  \
    inline void from_json(const ::engine::OrderedJson& j, Type& r)                                                     \
    {                                                                                                                  \
        if (!j.is_object())                                                                                            \
            throw ::engine::OrderedJson::type_error::create(302, "type must be an object", &j);                        \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_TAKE_, __VA_ARGS__))                                      \
    }
