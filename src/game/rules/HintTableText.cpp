/*
 * Turns a table snapshot into short text and back. Parse cuts the text at ';', finds the stack by
 * name and gives each card token to ParseCard; a fault throws, so no half-filled table is
 * returned. Format leaves out what ParseCard fills in by default, so a table of valid, unique
 * cards with a face-down stock reads back the same.
 */
#include "game/rules/HintTableText.h"

#include "game/rules/KlondikeCard.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace {

// The place in each string is the value: rank minus 1 here, the PokerSuit number below, so neither
// may be reordered.
constexpr std::string_view kRanks = "A23456789TJQK";
constexpr std::string_view kSuits = "shcd";

[[noreturn]] void Fail(std::string_view what, std::string_view where)
{
    throw std::invalid_argument(std::string(what) + ": '" + std::string(where) + "'");
}

std::string_view Trim(std::string_view text)
{
    size_t first = text.find_first_not_of(" \t\n");
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(" \t\n");
    return text.substr(first, last - first + 1);
}

std::string StackName(int stack)
{
    switch (KlondikeStacks::KindOf(stack)) {
    case PileKind::Foundation:
        return "F" + std::to_string(stack);
    case PileKind::Waste:
        return "W";
    case PileKind::Stock:
        return "S";
    case PileKind::Tableau:
        return "P" + std::to_string(stack);
    }
    return "?";
}

int StackOfName(std::string_view name)
{
    // Comparing with StackName keeps one spelling for both directions; the number is the stack
    // index, so "P3" matches nothing and throws.
    for (int stack = 0; stack < KlondikeStacks::kCount; ++stack) {
        if (name == StackName(stack))
            return stack;
    }
    Fail("unknown stack", name);
}

int ParseNumber(std::string_view digits, std::string_view token)
{
    int value = -1;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character that is no digit, so the end test is what refuses
    // "7x". A negative number passes here and is left to the caller's range check.
    if (error != std::errc() || end != digits.data() + digits.size())
        Fail("bad number", token);
    return value;
}

HintCard ParseCard(std::string_view token, int stack)
{
    std::string_view rest = token;
    size_t rankLength = rest.starts_with("10") ? 2 : 1;
    // An empty token looks up '?', which is no rank, so rest[0] is not read. A lone '1' is no rank
    // either; only "10" is.
    size_t rank = rankLength == 2 ? kRanks.find('T') : kRanks.find(rest.empty() ? '?' : rest[0]);
    if (rank == std::string_view::npos || rest.size() <= rankLength)
        Fail("unknown card", token);
    size_t suit = kSuits.find(rest[rankLength]);
    if (suit == std::string_view::npos)
        Fail("unknown card", token);
    rest.remove_prefix(rankLength + 1);

    HintCard card;
    // The found rank counts from 0 and Of wants 1 to 13: "5h" gives rank 5 and suit 1, so card 13
    // + 5 - 1 = 17.
    card.card = KlondikeCard::Of(static_cast<PokerSuit>(suit), static_cast<int>(rank) + 1);
    card.slot = card.card;
    card.faceUp = stack != KlondikeStacks::kStock;
    // The star must come before the '@': in "5h@7*" the number would be "7*", which ParseNumber
    // refuses.
    if (rest.starts_with('*')) {
        card.faceUp = false;
        rest.remove_prefix(1);
    }
    if (rest.starts_with('@')) {
        card.slot = ParseNumber(rest.substr(1), token);
        rest = {};
    }
    // The slot must be 0 to 51 because Parse uses it as an index into slotSeen.
    if (!rest.empty() || !KlondikeCard::IsCard(card.slot))
        Fail("unknown card", token);
    return card;
}

} // namespace

HintTable HintTableText::Parse(std::string_view text)
{
    HintTable table;
    std::array<bool, KlondikeStacks::kCount> named{};
    std::array<bool, KlondikeCard::kCount> cardSeen{};
    std::array<bool, KlondikeCard::kCount> slotSeen{};
    while (!text.empty()) {
        size_t end = text.find(';');
        std::string_view section = Trim(text.substr(0, end));
        // Without a further ';' the section was all the rest, and the emptied text ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (section.empty())
            continue;
        size_t colon = section.find(':');
        if (colon == std::string_view::npos)
            Fail("missing ':'", section);
        int stack = StackOfName(Trim(section.substr(0, colon)));
        if (named[stack])
            Fail("stack named twice", section);
        named[stack] = true;

        std::string_view cards = section.substr(colon + 1);
        while (!(cards = Trim(cards)).empty()) {
            size_t space = cards.find_first_of(" \t\n");
            std::string_view token = cards.substr(0, space);
            cards = space == std::string_view::npos ? std::string_view() : cards.substr(space);
            HintCard card = ParseCard(token, stack);
            // Default slots count too: in "As@1 2s" both cards claim slot 1, so the second throws.
            // Unique cards also mean that Push cannot meet a full stack.
            if (cardSeen[card.card] || slotSeen[card.slot])
                Fail("card or slot given twice", token);
            cardSeen[card.card] = slotSeen[card.slot] = true;
            table.stacks[stack].Push(card);
        }
    }
    return table;
}

std::string HintTableText::Format(const HintTable& table)
{
    std::string text;
    for (int stack = 0; stack < KlondikeStacks::kCount; ++stack) {
        if (table.stacks[stack].Empty())
            continue;
        if (!text.empty())
            text += " ; ";
        text += StackName(stack) + ":";
        for (const HintCard& card : table.stacks[stack]) {
            text += " " + CardName(card.card);
            if (!card.faceUp && stack != KlondikeStacks::kStock)
                text += "*";
            if (card.slot != card.card)
                text += "@" + std::to_string(card.slot);
        }
    }
    return text;
}

std::string HintTableText::CardName(int card)
{
    if (!KlondikeCard::IsCard(card))
        return "--";
    return {kRanks[KlondikeCard::Rank(card) - 1], kSuits[static_cast<int>(KlondikeCard::Suit(card))]};
}

int HintTableText::CardOfName(std::string_view name)
{
    // A waste card is face up by default, so a card that comes back face down had a '*', which a
    // plain name may not carry.
    HintCard card = ParseCard(name, KlondikeStacks::kWaste);
    if (!card.faceUp || card.slot != card.card)
        Fail("unknown card", name);
    return card.card;
}
