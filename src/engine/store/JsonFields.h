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
// stored as null (how NaN is written) reads as NaN. A value of the wrong kind
// throws nlohmann::json::exception; callers that read stored text catch it.
#include <nlohmann/json.hpp>
#include <limits>
#include <type_traits>

namespace engine {

using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

namespace detail {

template <typename T>
void JsonPut(OrderedJson& j, const char* name, const T& value)
{
    if constexpr (std::is_enum_v<T>)
        j[name] = static_cast<std::underlying_type_t<T>>(value);
    else
        j[name] = value;
}

template <typename T>
void JsonTake(const OrderedJson& j, const char* name, T& value)
{
    auto it = j.find(name);
    if (it == j.end())
        return;
    if constexpr (std::is_enum_v<T>) {
        if (!it->is_number_integer())
            throw OrderedJson::type_error::create(302, std::string("type must be an integer for ") + name, &*it);
        value = static_cast<T>(it->template get<std::underlying_type_t<T>>());
    } else if constexpr (std::is_floating_point_v<T>) {
        // A NaN or an infinity is written as null; read it back as what it was
        // rather than losing the whole record. Records check their numbers.
        value = it->is_null() ? std::numeric_limits<T>::quiet_NaN() : it->template get<T>();
    } else {
        it->get_to(value);
    }
}

} // namespace detail
} // namespace engine

#define ENGINE_JSON_PUT_(field) ::engine::detail::JsonPut(j, #field, r.field);
#define ENGINE_JSON_TAKE_(field) ::engine::detail::JsonTake(j, #field, r.field);

// Declares to_json/from_json for Type over the listed fields (up to 64).
#define ENGINE_JSON_FIELDS(Type, ...)                                                          \
    inline void to_json(::engine::OrderedJson& j, const Type& r)                               \
    {                                                                                          \
        j = ::engine::OrderedJson::object();                                                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_PUT_, __VA_ARGS__))               \
    }                                                                                          \
    inline void from_json(const ::engine::OrderedJson& j, Type& r)                             \
    {                                                                                          \
        if (!j.is_object())                                                                    \
            throw ::engine::OrderedJson::type_error::create(302, "type must be an object", &j);\
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_TAKE_, __VA_ARGS__))              \
    }
