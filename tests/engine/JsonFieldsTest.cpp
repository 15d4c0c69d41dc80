/*
 * Checks how structs listed with ENGINE_JSON_FIELDS are written to JSON and read back. Small
 * structs stand for the shapes a stored record can take: an enum, a nested struct, lists and
 * floating-point members. Reading starts from a default-constructed value and overwrites what the
 * text holds, refuses a value of the wrong kind by throwing, and brings numbers outside a member's
 * range to its nearest end.
 */
#include "engine/store/JsonFields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

enum class Suit { Spade = 0, Heart = 1, Club = 2, Diamond = 3 };

struct Step {
    int from = 52;
    int to = 52;
    bool operator==(const Step&) const = default;
};
ENGINE_JSON_FIELDS(Step, from, to)

struct Setting {
    bool isSound = true;
    int drawType = 1;
    bool operator==(const Setting&) const = default;
};
ENGINE_JSON_FIELDS(Setting, isSound, drawType)

// Members deliberately not in alphabetical order.
struct Record {
    int zeta = 5;
    Suit suit = Suit::Heart;
    // Too large for a 32-bit int, so the round trip also shows that the member keeps its 64-bit
    // width.
    long long ticks = 638464896000000000LL;
    std::string alpha = "a";
    Setting setting;
    std::vector<Step> steps;
    bool operator==(const Record&) const = default;
};
ENGINE_JSON_FIELDS(Record, zeta, suit, ticks, alpha, setting, steps)

TEST(JsonFields, WritesFieldsInDeclarationOrder)
{
    Record record;
    record.suit = Suit::Diamond;
    record.steps = {{6, 0}, {12, 7}};
    engine::OrderedJson json = record;
    // The enum is written as its number, 3 for Diamond, and the nested struct and list follow
    // their own field lists.
    EXPECT_EQ(json.dump(),
              R"({"zeta":5,"suit":3,"ticks":638464896000000000,"alpha":"a",)"
              R"("setting":{"isSound":true,"drawType":1},"steps":[{"from":6,"to":0},{"from":12,"to":7}]})");
    EXPECT_EQ(json.get<Record>(), record);
}

TEST(JsonFields, MissingMembersKeepConstructorValues)
{
    // The nested object is partial as well: drawType becomes 3 while isSound keeps its default of
    // true. A member the struct does not list is passed over without an error.
    auto record = engine::OrderedJson::parse(R"({"alpha":"b","setting":{"drawType":3},"unknown":[1]})").get<Record>();
    EXPECT_EQ(record.alpha, "b");
    EXPECT_EQ(record.zeta, 5);
    EXPECT_EQ(record.suit, Suit::Heart);
    EXPECT_EQ(record.setting, (Setting{true, 3}));
    EXPECT_TRUE(record.steps.empty());
}

TEST(JsonFields, WrongKindsThrow)
{
    // Each text has one value of the wrong kind. An enum refuses 1.5, although an int member
    // accepts a fraction and cuts it.
    const char* texts[] = {
        R"({"zeta":"5"})",
        R"({"suit":"Heart"})",
        R"({"suit":1.5})",
        R"({"setting":[]})",
        R"({"steps":{"from":1}})",
        R"({"steps":[{"from":"1"}]})",
        R"({"alpha":1})",
        R"([])",
        R"("text")",
    };
    for (const char* text : texts)
        EXPECT_THROW(engine::OrderedJson::parse(text).get<Record>(), nlohmann::json::exception) << text;
}

struct Timed {
    float seconds = 1;
    double total = 2;
    int count = 3;
};
ENGINE_JSON_FIELDS(Timed, seconds, total, count)

TEST(JsonFields, AFloatWrittenAsNullBecauseItWasNaNReadsBackAsNaN)
{
    Timed timed;
    timed.seconds = std::nanf("");
    // Infinity is dumped as null just like NaN, so it comes back as NaN and its sign and size are
    // lost.
    timed.total = INFINITY;
    engine::OrderedJson json = timed;
    EXPECT_EQ(json.dump(), R"({"seconds":null,"total":null,"count":3})");
    // nlohmann's dump is what turns a non-finite number into null, so the way back has to go
    // through the text.
    Timed back = engine::OrderedJson::parse(json.dump()).get<Timed>();
    EXPECT_TRUE(std::isnan(back.seconds));
    EXPECT_TRUE(std::isnan(back.total));
    // Whole numbers have no NaN: null there is still the wrong kind.
    EXPECT_THROW(engine::OrderedJson::parse(R"({"count":null})").get<Timed>(), nlohmann::json::exception);
}

TEST(JsonFields, NumbersBeyondAFieldsRangeReadAsItsNearestEnd)
{
    constexpr int kIntMax = std::numeric_limits<int>::max();
    constexpr int kIntMin = std::numeric_limits<int>::min();
    constexpr long long kLongMax = std::numeric_limits<long long>::max();
    struct Case {
        const char* text;
        int zeta;
        long long ticks;
    };
    // The limits are crossed by one and by far, as integers and as floating point. 2147483648 is
    // one past int's maximum, and 18446744073709551615 would turn into -1 if its bits were merely
    // reinterpreted as signed. Fractions are cut toward zero: 5.9 gives 5, -7.9 gives -7 and -0.5
    // gives 0.
    const Case cases[] = {
        {R"({"zeta":1e308,"ticks":1e308})", kIntMax, kLongMax},
        {R"({"zeta":-1e300,"ticks":-1e300})", kIntMin, std::numeric_limits<long long>::min()},
        {R"({"zeta":2147483648,"ticks":9223372036854775808})", kIntMax, kLongMax},
        {R"({"zeta":18446744073709551615,"ticks":18446744073709551615})", kIntMax, kLongMax},
        {R"({"zeta":-9223372036854775808,"ticks":-9223372036854775808})", kIntMin,
         std::numeric_limits<long long>::min()},
        {R"({"zeta":2147483647.0,"ticks":9.3e18})", kIntMax, kLongMax},
        {R"({"zeta":5.9,"ticks":-7.9})", 5, -7},
        {R"({"zeta":-0.5,"ticks":0.99})", 0, 0},
    };
    for (const Case& c : cases) {
        Record record = engine::OrderedJson::parse(c.text).get<Record>();
        EXPECT_EQ(record.zeta, c.zeta) << c.text;
        EXPECT_EQ(record.ticks, c.ticks) << c.text;
    }

    // 1e308 fits a double but is far above a float's maximum of about 3.4e38, so the same number
    // gives infinity in one member and itself in the other.
    Timed timed = engine::OrderedJson::parse(R"({"seconds":1e308,"total":1e308,"count":-1e300})").get<Timed>();
    EXPECT_EQ(timed.seconds, INFINITY) << "a float too large for its field overflows to infinity";
    EXPECT_EQ(timed.total, 1e308);
    EXPECT_EQ(timed.count, kIntMin);
    EXPECT_EQ(engine::OrderedJson::parse(R"({"seconds":-1e300})").get<Timed>().seconds, -INFINITY);
}

struct Listed {
    std::vector<int> cards;
    std::vector<float> times;
    std::vector<Suit> suits;
};
ENGINE_JSON_FIELDS(Listed, cards, times, suits)

TEST(JsonFields, NumbersOfAListAreHeldToTheirTypeLikeSingleMembers)
{
    constexpr int kIntMax = std::numeric_limits<int>::max();
    constexpr int kIntMin = std::numeric_limits<int>::min();
    // The first list as a stored challenge day held it (found by fuzz_challenge_record).
    Listed listed =
        engine::OrderedJson::parse(R"({"cards":[22222222222222222222222,1e308,-1e300,18446744073709551615,5.9,-7,51],)"
                                   R"("times":[1e308,-1e300,null,2.5],"suits":[3,0]})")
            .get<Listed>();
    // The first number does not fit 64 bits, so the parser holds it as floating point. Each
    // element is clamped or cut on its own, and the ordinary values beside it keep their places.
    EXPECT_EQ(listed.cards, (std::vector<int>{kIntMax, kIntMax, kIntMin, kIntMax, 5, -7, 51}));
    ASSERT_EQ(listed.times.size(), 4u);
    EXPECT_EQ(listed.times[0], INFINITY);
    EXPECT_EQ(listed.times[1], -INFINITY);
    EXPECT_TRUE(std::isnan(listed.times[2]));
    EXPECT_EQ(listed.times[3], 2.5f);
    EXPECT_EQ(listed.suits, (std::vector<Suit>{Suit::Diamond, Suit::Spade}));

    // Clamping does not loosen the kinds: an object or a bare number is not taken for a list, nor
    // a string or fraction for an element that cannot hold it.
    for (const char* text : {R"({"cards":{"a":1}})", R"({"cards":["1"]})", R"({"cards":7})", R"({"suits":[1.5]})"})
        EXPECT_THROW(engine::OrderedJson::parse(text).get<Listed>(), nlohmann::json::exception) << text;
}

} // namespace
