#pragma once
// A behaviour attached to a GameObject. The engine calls, in this order:
//
//   Awake()      once, when the component exists on an active object
//   OnEnable()   each time it becomes active and enabled
//   Start()      once, before its first frame step
//   Update()     every frame, only while WantsUpdate() is set (it keeps the loop awake)
//   LateUpdate() every frame after the tweens, likewise
//   OnDisable()  each time it stops being active and enabled
//   OnDestroy()  once, when its object or the component is destroyed
//
// and OnApplicationPause / OnApplicationFocus / OnApplicationQuit on every
// live component when the app changes state. Template data reaches a
// component through Load(); references to other objects resolve afterwards.
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <string>

namespace engine {

class Engine;
class GameObject;
class TemplateContext;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Engine& GetEngine() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool WantsUpdate() const { return wantsUpdate_; }

    // Runs `routine` at once up to its first wait, then frame by frame. Like
    // game engines do, refuses (with a warning) while inactive or disabled.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // The registered type name, for templates and logs; empty when unregistered.
    virtual std::string TypeName() const { return {}; }
    // Reads the component's fields from its template entry.
    virtual void Load(TemplateContext& /*context*/) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // The object's rectangle changed size (the window turned, a layout moved it).
    virtual void OnRectTransformDimensionsChange() {}

    // Seconds between Update calls when nothing else needs a frame (0: every
    // frame). A clock that only shows whole seconds does not keep a still
    // screen redrawing 60 times a second.
    float UpdateInterval() const { return updateInterval_; }

protected:
    void SetWantsUpdate(bool wants);
    void SetUpdateInterval(float seconds) { updateInterval_ = seconds < 0 ? 0 : seconds; }

private:
    friend class GameObject;
    friend class Engine;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool wantsUpdate_ = false;
    float updateInterval_ = 0;
    double lastUpdate_ = 0; // real time of the last Update
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable delivered and OnDisable not yet
    bool inUpdateList_ = false;  // listed in the engine's per-frame update list
    bool destroyed_ = false;
};

} // namespace engine
