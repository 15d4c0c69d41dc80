#pragma once
// A copy of the graphic on the same object (Text or Image), drawn under it
// in one colour and moved by effectDistance (local units; (1, -1) is one
// unit right and down).
//
// Template keys: "effectColor" (default "#00000080"), "effectDistance" ([x, y]),
// "useGraphicAlpha" (the copy fades with the graphic; default true).
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

class GameObject;

class Shadow : public Component {
    ENGINE_COMPONENT(Shadow)
public:
    struct Pass {
        Vec2 offset;
        Color color;
    };

    Color EffectColor() const { return effectColor_; }
    void SetEffectColor(Color color);
    Vec2 EffectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vec2 distance);
    bool UseGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool value);

    void Load(TemplateContext& context) override;

    // The copies every enabled effect of `object` asks for, in drawing order,
    // with colours already multiplied by the graphic's alpha where asked.
    static std::vector<Pass> CollectPasses(const GameObject& object, float graphicAlpha);

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void AddOffsets(std::vector<Vec2>& offsets) const;

private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vec2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

} // namespace engine
