#pragma once
// The 13 places of the table by stack index: 0 to 3 the foundations, 4 the
// waste, 5 the stock, 6 to 12 the tableau piles (pile 6 is dealt one card).

enum class PileKind { Foundation, Waste, Stock, Tableau };

class KlondikeStacks {
public:
    static constexpr int kCount = 13;
    static constexpr int kFirstFoundation = 0;
    static constexpr int kFoundationCount = 4;
    static constexpr int kWaste = 4;
    static constexpr int kStock = 5;
    static constexpr int kFirstTableau = 6;
    static constexpr int kTableauCount = 7;

    static constexpr bool IsStack(int index) { return index >= 0 && index < kCount; }
    // Only for 0 to 12.
    static constexpr PileKind KindOf(int index)
    {
        if (index < kWaste)
            return PileKind::Foundation;
        if (index == kWaste)
            return PileKind::Waste;
        if (index == kStock)
            return PileKind::Stock;
        return PileKind::Tableau;
    }
    static constexpr bool IsFoundation(int index) { return index >= 0 && index < kWaste; }
    static constexpr bool IsTableau(int index) { return index >= kFirstTableau && index < kCount; }
};
