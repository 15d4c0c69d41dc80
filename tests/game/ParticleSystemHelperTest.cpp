// Particle effects made from templates: drawn at the order asked, gone when
// every emitter has played out (never when one loops), a missing template
// logged, and the screen component that puts an effect above its layer.
#include "GameTestSupport.h"

#include "../framework/TempFolder.h"
#include "engine/assets/AssetProvider.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RegisterEngineComponents.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleEmitter.h"
#include "framework/RegisterFrameworkComponents.h"
#include "game/RegisterGameComponents.h"
#include "game/helpers/ParticleSystemHelper.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

// One emitter as template JSON. The rate is fixed because the tests here depend only on looping
// and duration.
nlohmann::json Emitter(bool loop, float duration)
{
    return {{"component", "ParticleEmitter"}, {"loop", loop}, {"duration", duration}, {"rate", 5}};
}

// Writes its templates as files into a temporary folder and lets the engine load them through a
// real asset provider, so each test covers the whole way from JSON to live objects.
class ParticleSystemHelperTest : public GameServicesTest {
protected:
    ParticleSystemHelperTest()
    {
        // The child's 2 seconds outlast the root's 1, so the effect should end at 2.5 seconds.
        // "glow" is inactive and no emitter: it must not affect the time, but it must still get
        // the drawing order.
        Write("fx_burst", {{"name", "fx_burst"},
                           {"components", {Emitter(false, 1.0f)}},
                           {"children",
                            {{{"name", "longer"}, {"components", {Emitter(false, 2.0f)}}},
                             {{"name", "glow"}, {"active", false}, {"components", {{{"component", "Image"}}}}}}}});
        // The looping emitter sits in a child under a root that plays out, so the whole tree has
        // to be searched for loops.
        Write("fx_loop", {{"name", "fx_loop"},
                          {"components", {Emitter(false, 1.0f)}},
                          {"children", {{{"name", "sparkle"}, {"components", {Emitter(true, 1.0f)}}}}}});
        // No emitter at all, so nothing ever plays out and the effect stays.
        Write("fx_still", {{"name", "fx_still"}, {"components", {{{"component", "Image"}}}}});
        // The layer is at order 7, and the "spot" below it names the effect to show, which should
        // therefore come out at 8.
        Write(
            "holder",
            {{"name", "holder"},
             {"components", {{{"component", "Canvas"}, {"sortingOrder", 7}, {"overrideSorting", true}}}},
             {"children",
              {{{"name", "spot"}, {"components", {{{"component", "ParticleEffect"}, {"effect_name", "fx_still"}}}}}}}});
        // The provider belongs to this fixture, while the Assets object is shared by the whole
        // process, so it is cleared before the test uses it. Components are registered before a
        // test makes anything from a template that names them.
        services.assets = &assets;
        engine::Assets::Get().Clear();
        engine::RegisterEngineComponents();
        Corvane::RegisterFrameworkComponents();
        RegisterGameComponents();
        engine.SetScreenSize({1080, 1920});
    }
    // Runs before the members are destroyed, so the shared Assets object is cleared while the
    // provider and its folder still exist.
    ~ParticleSystemHelperTest() override { engine::Assets::Get().Clear(); }

    void Write(const std::string& name, const nlohmann::json& body)
    {
        std::filesystem::create_directories(folder / "templates");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(folder / ("templates/" + name + ".json")) << body.dump();
    }
    // Runs whole frames at 60 a second, rounding a part frame up: 0.2 seconds is 12 frames, and
    // 1.0 / 60 is a single one.
    void Seconds(double seconds)
    {
        for (int i = 0; i < seconds * 60; ++i) {
            engine.Step(1.0 / 60);
            engine.EndFrame();
        }
    }

    // The order of these members matters: the provider is built from the folder's path, and on the
    // way out the engine goes first, then the provider, then the folder.
    TempFolder folder;
    engine::DirectoryAssetProvider assets{{folder.Path()}};
    engine::Engine engine;
};

TEST_F(ParticleSystemHelperTest, AnEffectGoesHalfASecondAfterItsLongestEmitterUnlessOneLoops)
{
    struct Case {
        const char* name;
        bool gone;
    };
    for (Case c : {Case{"fx_burst", true}, Case{"fx_loop", false}, Case{"fx_still", false}}) {
        SCOPED_TRACE(c.name);
        // Held by Ref and not by a plain pointer, because the test asks after the object may have
        // been destroyed. The Ref then tests as false.
        engine::Ref<engine::GameObject> effect = ParticleSystemHelper::Instantiate(c.name, engine::Vec2{10, 20}, 3);
        ASSERT_TRUE(effect);
        // The two waits stand on either side of the burst's end at 2 + 0.5 seconds: 2.4 is just
        // before it and 2.6 just after.
        Seconds(2.4);
        EXPECT_TRUE(effect) << "still playing";
        Seconds(0.2);
        EXPECT_EQ(!effect, c.gone);
    }
}

TEST_F(ParticleSystemHelperTest, EveryDrawablePartInactiveOnesTooIsDrawnAtTheOrderAsked)
{
    // The parent stands away from the origin, and the effect's position must still read back as
    // the 300, 400 asked for, not as a sum of both.
    engine::GameObject* parent = engine.CreateObject("parent");
    parent->SetPosition({100, 100});
    engine::GameObject* effect = ParticleSystemHelper::Instantiate("fx_burst", parent, engine::Vec2{300, 400}, 12);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Parent(), parent);
    EXPECT_EQ(effect->Position(), (engine::Vec2{300, 400}));
    // Passing true takes in inactive objects. The three are the root's emitter, the emitter of
    // "longer" and the image of "glow".
    auto graphics = effect->GetComponentsInChildren<engine::Graphic>(true);
    ASSERT_EQ(graphics.size(), 3u);
    for (auto* graphic : graphics) {
        auto* layer = graphic->gameObject()->GetComponent<engine::Canvas>();
        ASSERT_NE(layer, nullptr) << graphic->gameObject()->Name();
        EXPECT_TRUE(layer->overrideSorting);
        EXPECT_EQ(layer->sortingOrder, 12);
    }
}

TEST_F(ParticleSystemHelperTest, AMissingTemplateIsLoggedAndGivesNothingAndAnEmptyNameIsNotLookedFor)
{
    engine::GameObject* parent = engine.CreateObject("parent");
    // The log counts run on through the test: each failed lookup, with or without a parent, adds
    // one line. The empty name returns null and leaves the count at 2, and no failed call leaves a
    // child under the parent.
    EXPECT_EQ(ParticleSystemHelper::Instantiate("fx_nowhere", engine::Vec2{0, 0}, 1), nullptr);
    EXPECT_EQ(LogLinesContaining("asset fx_nowhere no find!"), 1);
    EXPECT_EQ(ParticleSystemHelper::Instantiate("fx_nowhere", parent, 1), nullptr);
    EXPECT_EQ(LogLinesContaining("asset fx_nowhere no find!"), 2);
    EXPECT_EQ(ParticleSystemHelper::Instantiate("", parent, 1), nullptr);
    EXPECT_EQ(LogLinesContaining("no find!"), 2);
    EXPECT_TRUE(parent->Children().empty());
}

TEST_F(ParticleSystemHelperTest, TheScreenComponentPutsItsEffectOneStepAboveItsLayer)
{
    engine::GameObject* holder = engine.Templates().Instantiate("holder");
    ASSERT_NE(holder, nullptr);
    // The effect is looked for only after a frame has run, which gives the component its turn to
    // create it.
    Seconds(1.0 / 60);
    engine::GameObject* spot = holder->Find("spot");
    ASSERT_NE(spot, nullptr);
    ASSERT_EQ(spot->Children().size(), 1u);
    auto* layer = spot->Children()[0]->GetComponent<engine::Canvas>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->sortingOrder, 8);
}

} // namespace
