#pragma once

#include "XEB/publ/Threads/Thread_Mutex_Win.h"
#include "platform/Export.h"

#include <atomic>
#include <mutex>

namespace xeb {

/// The base of a class `T` that has one instance per process, made on first request.
/// A `T` with a private constructor befriends `Singleton<T>`.
template <class T>
class WSHARED_API Singleton {
public:
    /// Any thread may ask; once the instance exists this takes no lock.
    static T* Instance()
    {
        if (T* const instance = sInstance.load(std::memory_order_acquire))
            return instance;

        std::lock_guard const lock(sMutex);
        if (!sInstance.load())
            sInstance = new T;
        return sInstance;
    }

    /// Destroys the instance, which nobody may be using. The next request makes a new one.
    static void CleanUp()
    {
        std::lock_guard const lock(sMutex);
        delete static_cast<Singleton*>(sInstance.exchange(nullptr));
    }

    Singleton(Singleton const&) = delete;
    Singleton& operator=(Singleton const&) = delete;

protected:
    Singleton() = default;
    virtual ~Singleton() { sInstance = nullptr; }

    static inline constinit std::atomic<T*> sInstance{nullptr};
    static inline constinit Thread_Mutex_Win sMutex;
};

/// A singleton that lives until the process ends.
template <class T>
class WSHARED_API SingletonEternal : public Singleton<T> {
public:
    /// Leaves the instance alone.
    static void CleanUp() {}
};

} // namespace xeb
