#pragma once
// A single shared instance of a plain class, made with its default
// constructor on first use. The first use may come from any thread.
//
//   class MySceneManager : public SingletonClass<MySceneManager> { ... };
//   MySceneManager::Get().PopupAuto(...);
#include <atomic>
#include <mutex>

namespace Corvane::Helpers {

template <typename T> class SingletonClass {
public:
    static T& Get()
    {
        T* made = instance.load(std::memory_order_acquire);
        if (made)
            return *made;
        std::lock_guard<std::mutex> lock(syslock());
        made = instance.load(std::memory_order_relaxed);
        if (!made) {
            made = new T();
            instance.store(made, std::memory_order_release);
        }
        return *made;
    }

    static bool HasInstance() { return instance.load(std::memory_order_acquire) != nullptr; }

    // Drops the instance so the next Get makes a fresh one (a new engine in tests).
    static void ResetInstance()
    {
        std::lock_guard<std::mutex> lock(syslock());
        delete instance.exchange(nullptr, std::memory_order_acq_rel);
    }

protected:
    SingletonClass() = default;
    ~SingletonClass() = default;

    static inline std::atomic<T*> instance{nullptr};

    // Made on first use, so a Get during static initialisation still finds it.
    static std::mutex& syslock()
    {
        static std::mutex lock;
        return lock;
    }
};

} // namespace Corvane::Helpers
