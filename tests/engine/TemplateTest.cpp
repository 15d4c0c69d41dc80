/*
 * Builds object trees from JSON templates held in memory and checks the objects, fields and
 * references that come out. The fixture connects a map of files to the engine's services and
 * gathers each log line, so a test puts text under templates/, calls Instantiate by bare name and
 * then looks at the tree or the log. The Wired component records what it was given and when, which
 * lets the tests check the order of loading and waking.
 */
#include "engine/assets/AssetProvider.h"
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/template/TemplateContext.h"
#include "engine/template/TemplateLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Stands in for asset files on disk. A test may replace an entry between two Instantiate calls,
// but a template that was already read may then come from the loader's cache.
class MemoryAssets : public AssetProvider {
public:
    std::map<std::string, std::string> files;
    std::optional<std::vector<uint8_t>> Load(std::string_view path) override
    {
        // The map compares std::string keys only, so the view has to be copied into one for the
        // lookup.
        auto it = files.find(std::string(path));
        if (it == files.end())
            return std::nullopt;
        return std::vector<uint8_t>(it->second.begin(), it->second.end());
    }
    bool Exists(std::string_view path) override { return files.count(std::string(path)) > 0; }
};

// A probe component: Load reads one member of each kind the tests need, and the flags keep the
// order of events for later checks.
class Wired : public Component {
    ENGINE_COMPONENT(Wired)
public:
    void Load(TemplateContext& c) override
    {
        speed = c.Float("speed", 1);
        label = c.String("label", "none");
        c.RefObject("target", target);
        c.RefComponents("others", others);
        // True only if Load ran while Awake had not, since Awake is what sets awoken.
        loadedBeforeAwake = !awoken;
    }
    void Awake() override
    {
        awoken = true;
        // Noted at this moment because a reference filled in after waking would look the same at
        // the end of the test.
        targetKnownAtAwake = target != nullptr;
    }

    float speed = 0;
    std::string label;
    GameObject* target = nullptr;
    std::vector<Wired*> others;
    bool awoken = false;
    bool loadedBeforeAwake = false;
    bool targetKnownAtAwake = false;
};

class TemplateTest : public ::testing::Test {
protected:
    TemplateTest()
    {
        ComponentRegistry::Register("Wired", [] { return std::unique_ptr<Component>(new Wired()); });
        services.assets = &assets;
        // This is not a member of the fixture, so anything an earlier test left in it would
        // otherwise carry over.
        Assets::Get().Clear();
        logId = AddLogListener([this](LogKind, const std::string& line) { logs.push_back(line); });
    }
    ~TemplateTest() override { RemoveLogListener(logId); }

    MemoryAssets assets;
    Services services;
    // Members are built in this order and destroyed in reverse, so the services are in scope
    // before the engine exists and until it is gone.
    ServicesScope scope{services};
    Engine engine;
    std::vector<std::string> logs;
    int logId = 0;
};

TEST_F(TemplateTest, BuildsTheTreeWithFieldsAndReferencesBeforeComponentsWake)
{
    // The root's component names panel/button, which comes later in the same text, so references
    // can be resolved only after the whole tree is built. The panel names its component with
    // "type" instead of "component", and both spellings must work.
    assets.files["templates/Screen.json"] = R"({
        "name": "Screen",
        "rect": { "anchor": [0.5, 0.5], "size": [300, 200], "pos": [10, 20] },
        "components": [ { "component": "Wired", "speed": 2.5, "label": "hi", "target": "panel/button",
                          "others": ["panel", "panel/button"] } ],
        "children": [
            { "name": "panel", "active": false, "components": [ { "type": "Wired" } ],
              "children": [ { "name": "button", "rect": { "stretch": true }, "components": [ { "component": "Wired" } ] } ] }
        ] })";
    GameObject* screen = engine.Templates().Instantiate("Screen");
    ASSERT_NE(screen, nullptr);
    auto* wired = screen->GetComponent<Wired>();
    ASSERT_NE(wired, nullptr);
    EXPECT_FLOAT_EQ(wired->speed, 2.5f);
    EXPECT_EQ(wired->label, "hi");
    EXPECT_TRUE(wired->loadedBeforeAwake);
    EXPECT_TRUE(wired->targetKnownAtAwake);
    EXPECT_EQ(wired->target, screen->Find("panel/button"));
    // Two entries also prove that the panel's component was made, and that an inactive object can
    // still be referred to.
    ASSERT_EQ(wired->others.size(), 2u);
    EXPECT_EQ(wired->others[1], screen->Find("panel/button")->GetComponent<Wired>());
    EXPECT_FALSE(screen->Find("panel")->ActiveSelf());
    EXPECT_EQ(screen->SizeDelta(), Vec2(300, 200));
    // The template gives only "stretch": true; the anchor at the far corner follows from it.
    EXPECT_EQ(screen->Find("panel/button")->AnchorMax(), Vec2(1, 1));
}

TEST_F(TemplateTest, NestedTemplatesResolveTheirOwnPathsAndTakeOverrides)
{
    // The target number_image is meant relative to the card's own root. Table holds two cards with
    // a child of that name, so each card must find its own.
    assets.files["templates/Poker.json"] = R"({ "name": "Poker",
        "rect": { "size": [150, 210] },
        "components": [ { "component": "Wired", "target": "number_image", "label": "card" } ],
        "children": [ { "name": "number_image" } ] })";
    assets.files["templates/Table.json"] = R"({ "name": "Table", "children": [
        { "template": "Poker", "name": "Poker_0", "rect": { "pos": [5, 6] } },
        { "template": "Poker", "name": "Poker_1",
          "set": [ { "component": "Wired", "path": "", "label": "override" } ] } ] })";
    GameObject* table = engine.Templates().Instantiate("Table");
    ASSERT_NE(table, nullptr);
    GameObject* first = table->Find("Poker_0");
    ASSERT_NE(first, nullptr);
    // The table gives only a position for this card, so the size must still come from the Poker
    // template: members are merged, the rect is not replaced as a whole.
    EXPECT_EQ(first->SizeDelta(), Vec2(150, 210));
    EXPECT_EQ(first->AnchoredPosition(), Vec2(5, 6));
    EXPECT_EQ(first->GetComponent<Wired>()->target, first->Find("number_image"));
    EXPECT_EQ(first->GetComponent<Wired>()->label, "card");
    // The "set" entry belongs to the second card alone; the first keeps "card", so an override
    // must not leak into the shared template.
    EXPECT_EQ(table->Find("Poker_1")->GetComponent<Wired>()->label, "override");
}

TEST_F(TemplateTest, ABrokenFileIsLoggedWithItsPositionAndMakesNothing)
{
    // The children array is opened but never closed, so parsing fails partway through the text.
    assets.files["templates/Broken.json"] = "{ \"name\": \"Broken\", \"children\": [ }";
    EXPECT_EQ(engine.Templates().Instantiate("Broken"), nullptr);
    EXPECT_TRUE(engine.Roots().empty());
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs.back().find("templates/Broken.json"), std::string::npos);
    EXPECT_NE(logs.back().find("byte"), std::string::npos);

    EXPECT_EQ(engine.Templates().Instantiate("Missing"), nullptr);
    EXPECT_NE(logs.back().find("not found"), std::string::npos);
}

TEST_F(TemplateTest, StructuralMembersOfTheWrongKindAreLoggedAndMakeNothing)
{
    // Each text is valid JSON with one member of the wrong kind. In the last three the fault sits
    // in a child, and still the whole tree must be given up, not just that child.
    const std::vector<std::string> damaged = {
        R"({ "name": { "stretch": true } })",
        R"({ "name": "Top", "active": "yes" })",
        R"({ "name": "Top", "children": [ { "name": { "stretch": true } } ] })", // found by fuzz_template
        R"({ "name": "Top", "children": [ { "template": "Child", "name": 7 } ] })",
        R"({ "name": "Top", "children": [ { "name": "Row", "rect": { "stretch": "yes" } } ] })",
    };
    assets.files["templates/Child.json"] = R"({ "name": "Child" })";
    for (const std::string& text : damaged) {
        assets.files["templates/Damaged.json"] = text;
        // Each round reuses the name Damaged, so without this the text of an earlier round could
        // be used again.
        engine.Templates().ClearCache();
        logs.clear();
        EXPECT_EQ(engine.Templates().Instantiate("Damaged"), nullptr) << text;
        // Only what remains after the end of the frame counts as left over.
        engine.EndFrame();
        EXPECT_TRUE(engine.Roots().empty()) << text;
        // An ASSERT, because back() on an empty vector is undefined.
        ASSERT_FALSE(logs.empty()) << text;
        EXPECT_NE(logs.back().find("template Damaged"), std::string::npos) << logs.back();
    }
}

TEST_F(TemplateTest, UnknownComponentsAndDanglingReferencesAreLoggedAndSkipped)
{
    // Unlike a wrong structural member, these faults cost only the part concerned: the unknown
    // component is left out, the target stays null and the speed falls back to 1, while the object
    // itself is made.
    assets.files["templates/Odd.json"] = R"({ "name": "Odd",
        "components": [ { "component": "NoSuchThing" }, { "component": "Wired", "target": "nowhere", "speed": "fast" } ] })";
    GameObject* odd = engine.Templates().Instantiate("Odd");
    ASSERT_NE(odd, nullptr);
    auto* wired = odd->GetComponent<Wired>();
    ASSERT_NE(wired, nullptr);
    EXPECT_EQ(wired->target, nullptr);
    EXPECT_FLOAT_EQ(wired->speed, 1); // wrong kind: the default
    auto mentions = [&](const char* text) {
        return std::any_of(logs.begin(), logs.end(), [&](auto& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("NoSuchThing"));
    EXPECT_TRUE(mentions("nowhere"));
    EXPECT_TRUE(mentions("speed"));
}

} // namespace
