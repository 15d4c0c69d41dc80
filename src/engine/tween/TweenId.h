#pragma once
// The tag of a tween, for killing or asking about a group of tweens at once:
// a number, a text, or the identity of any object (its address).
//
//   DOAnchorPos(bar, to, 0.25f).SetId("loading");
//   DOTo(get, set, 1.0f, 0.25f).SetId(TweenId(this));
//   engine.Tweens().Kill("loading");
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class TweenId {
public:
    TweenId() = default;
    template <std::integral T>
    requires(!std::same_as<T, bool>) TweenId(T number) : value_(static_cast<int64_t>(number)) {}
    TweenId(const char* text);
    TweenId(std::string text) : value_(std::move(text)) {}
    TweenId(std::string_view text) : value_(std::string(text)) {}
    explicit TweenId(const void* identity) : value_(identity) {}

    bool IsSet() const { return !std::holds_alternative<std::monostate>(value_); }
    bool operator==(const TweenId&) const = default;
    // For logs: "7", "loading", "0x5581c0".
    std::string ToString() const;

private:
    std::variant<std::monostate, int64_t, std::string, const void*> value_;
};

} // namespace engine
