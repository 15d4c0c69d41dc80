// The layout controllers of the three table templates, on small trees built
// from template JSON: the order they give the portrait and wide rows, the
// wide row's spacing after its first frame, and where the 4:3 table puts
// its three rectangles for each hand.
#include "GameTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "framework/RegisterFrameworkComponents.h"
#include "game/RegisterGameComponents.h"
#include "game/boards/HandLayoutControl.h"

#include <string>
#include <vector>

namespace {

class HandLayoutTest : public GameServicesTest {
protected:
    // The templates name their components by text, so both sets must be registered before a tree
    // is instantiated.
    HandLayoutTest()
    {
        Corvane::RegisterFrameworkComponents();
        RegisterGameComponents();
    }

    // Instantiates the tree and runs one whole frame, so what the controllers do at the start and
    // at the end of their first frame is done before a test looks at it.
    engine::GameObject* Build(const nlohmann::json& data)
    {
        engine::GameObject* root = engine.Templates().InstantiateJson(data, "HandLayoutTest", nullptr);
        engine.Step(1.0 / 60);
        engine.EndFrame();
        return root;
    }

    void LayOut(engine::GameObject* root, bool rightHand)
    {
        // SetLeftRight takes no argument, so the hand has to be in the loaded record before the
        // call. Asking for the base type finds whichever of the three controllers the tree holds.
        GameData::Get()._SettingData.isRightHand = rightHand;
        root->GetComponentInChildren<HandLayoutControl>(true)->SetLeftRight();
    }

    // Lists the children in sibling order, which is the order the row controllers change.
    static std::vector<std::string> ChildNames(const engine::GameObject* o)
    {
        std::vector<std::string> names;
        for (auto& child : o->Children())
            names.push_back(child->Name());
        return names;
    }

    // Being a member of the derived class, the engine is built after the base fixture has set up
    // the services and is destroyed before they are taken down.
    engine::Engine engine;
};

nlohmann::json Slot(const std::string& name) { return {{"name", name}, {"rect", {{"size", {150, 210}}}}}; }

// The portrait top row: the foundations, then the waste before the stock.
nlohmann::json PortraitRow()
{
    // Both levels start in the right hand's order, so laying out for the left hand first has to
    // change something.
    nlohmann::json waste_stock = {{"name", "waste_stock"}, {"children", {Slot("Stack_4"), Slot("Stack_5")}}};
    nlohmann::json row = {{"name", "top_row"}, {"children", {Slot("foundations"), waste_stock}}};
    return {{"name", "PlayScene"},
            {"components",
             {{{"component", "VerticalLayoutControl"},
               {"LeftRectTransforms", {"top_row/waste_stock/Stack_5", "top_row/waste_stock"}},
               {"RightRectTransforms", {"top_row/waste_stock/Stack_4", "top_row/foundations"}}}}},
            {"children", {row}}};
}

} // namespace

TEST_F(HandLayoutTest, ThePortraitRowPutsTheStockAtTheOuterEdgeOfTheHandsSide)
{
    engine::GameObject* root = Build(PortraitRow());
    engine::GameObject* row = root->Find("top_row");
    // The outcome is that of moving each listed rectangle to the front of its own parent: Stack_5
    // goes ahead of Stack_4, then waste_stock ahead of the foundations. The right hand's list
    // undoes both moves.
    LayOut(root, false);
    EXPECT_EQ(ChildNames(row), (std::vector<std::string>{"waste_stock", "foundations"}));
    EXPECT_EQ(ChildNames(row->Find("waste_stock")), (std::vector<std::string>{"Stack_5", "Stack_4"}));
    LayOut(root, true);
    EXPECT_EQ(ChildNames(row), (std::vector<std::string>{"foundations", "waste_stock"}));
    EXPECT_EQ(ChildNames(row->Find("waste_stock")), (std::vector<std::string>{"Stack_4", "Stack_5"}));
}

TEST_F(HandLayoutTest, TheWideRowOrdersItsThreeGroupsAndPacksThemOneUnitApartAfterItsFirstFrame)
{
    nlohmann::json row = {
        {"name", "top_row"},
        {"components",
         {{{"component", "HorizontalLayoutGroup"}, {"spacing", 40}},
          {{"component", "HorizontalLayoutControl"},
           {"LeftRectTransforms", {"top_row/foundations", "top_row/tableau", "top_row/waste_stock"}},
           {"RightRectTransforms", {"top_row/waste_stock", "top_row/tableau", "top_row/foundations"}}}}},
        {"children", {Slot("foundations"), Slot("tableau"), Slot("waste_stock")}}};
    // Build is not used here because it also ends the frame, and the spacing of 40 from the
    // template could then no longer be seen.
    engine::GameObject* root =
        engine.Templates().InstantiateJson({{"name", "PlayScene"}, {"children", {row}}}, "HandLayoutTest", nullptr);
    auto* group = root->Find("top_row")->GetComponent<engine::HorizontalLayoutGroup>();
    EXPECT_EQ(group->Spacing(), 40);
    engine.Step(1.0 / 60);
    EXPECT_EQ(group->Spacing(), 40) << "not before the end of the frame";
    engine.EndFrame();
    // The spacing changes only when the first frame ends, after the step has run with the
    // template's value.
    EXPECT_EQ(group->Spacing(), 1);

    // The lists read back to front. Moving foundations, then tableau, then waste_stock to the
    // front in turn leaves waste_stock first and foundations last.
    LayOut(root, false);
    EXPECT_EQ(ChildNames(root->Find("top_row")), (std::vector<std::string>{"waste_stock", "tableau", "foundations"}));
    LayOut(root, true);
    EXPECT_EQ(ChildNames(root->Find("top_row")), (std::vector<std::string>{"foundations", "tableau", "waste_stock"}));
}

TEST_F(HandLayoutTest, TheFourThreeTableHangsTheStockColumnOnTheHandsSideAndShrinksTheTableau)
{
    // The controller finds its three rectangles by path from the scene's root, so the names here
    // must match those of the slots below.
    nlohmann::json table = {{"name", "table"},
                            {"rect", {{"stretch", true}}},
                            {"components",
                             {{{"component", "Horizontal_4_3LayoutControl"},
                               {"ClosePokerRectTransform", "table/waste_stock"},
                               {"LicensingPokerRectTransform", "table/foundations"},
                               {"CenterPokerRectTransform", "table/tableau"}}}},
                            {"children", {Slot("foundations"), Slot("tableau"), Slot("waste_stock")}}};
    engine::GameObject* root = Build({{"name", "PlayScene"}, {"children", {table}}});
    engine::GameObject* at = root->Find("table");
    // The table already has this offset after its first frame, before a hand is laid out.
    EXPECT_EQ(at->AnchoredPosition(), (engine::Vec2{0, -70}));

    struct Case {
        bool rightHand;
        const char* left;
        float leftX;
        const char* right;
        float rightX;
        float centerX;
    };
    // The stock column stays 120 from its edge and the foundations 90 from theirs, whichever side
    // they are on. The tableau's shift is not mirrored, -40 for one hand and 30 for the other, so
    // each is given separately.
    for (Case c : {Case{true, "foundations", 90, "waste_stock", -120, -40},
                   Case{false, "waste_stock", 120, "foundations", -90, 30}}) {
        SCOPED_TRACE(c.rightHand ? "right hand" : "left hand");
        // The second case lays out the same tree again, so anchors and pivots left by the first
        // hand must be replaced too: the foundations go from the left corner to the right one.
        LayOut(root, c.rightHand);
        engine::GameObject* left = at->Find(c.left);
        engine::GameObject* right = at->Find(c.right);
        engine::GameObject* center = at->Find("tableau");
        EXPECT_EQ(left->AnchorMin(), (engine::Vec2{0, 1}));
        EXPECT_EQ(left->AnchorMax(), (engine::Vec2{0, 1}));
        EXPECT_EQ(left->Pivot(), (engine::Vec2{0, 1}));
        EXPECT_EQ(left->AnchoredPosition(), (engine::Vec2{c.leftX, -130}));
        // Anchor and pivot both sit in the right corner, so a negative x leads inward, where the
        // left piece needs a positive one.
        EXPECT_EQ(right->AnchorMin(), (engine::Vec2{1, 1}));
        EXPECT_EQ(right->AnchorMax(), (engine::Vec2{1, 1}));
        EXPECT_EQ(right->Pivot(), (engine::Vec2{1, 1}));
        EXPECT_EQ(right->AnchoredPosition(), (engine::Vec2{c.rightX, -130}));
        EXPECT_EQ(center->AnchoredPosition(), (engine::Vec2{c.centerX, -130}));
        // The scale is set, not multiplied: it is still 0.85 after the second layout, when
        // repeated shrinking would give about 0.72.
        EXPECT_EQ(center->LocalScale(), (engine::Vec2{0.85f, 0.85f}));
    }
}
