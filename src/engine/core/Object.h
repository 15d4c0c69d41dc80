#pragma once
// Lifetime tokens for scene objects and components, and weak references to
// them. A Ref reads as null once its object is gone, so a callback that
// outlives its object can check before it touches it:
//
//   engine::Ref<GameObject> card = obj;
//   ...
//   if (auto* c = card.Get()) c->SetActive(false);
#include <memory>

namespace engine {

class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<char> LifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target)
    {
        if (target)
            life_ = target->LifeToken();
    }

    T* Get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    T* target_ = nullptr;
    std::weak_ptr<char> life_;
};

} // namespace engine
