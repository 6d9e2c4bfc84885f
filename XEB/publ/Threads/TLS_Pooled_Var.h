#pragma once

#include "XEB/publ/Core/smart_ptr.h"
#include "platform/ThreadKey.h"

namespace xeb {

/// A counted object that a thread has on loan for its sole use. The thread holds a reference until
/// it gives the object back or ends. A global one can be `constinit`.
template <class T>
class WSHARED_API TLS_Pooled_Var {
public:
    /// Null while this thread has nothing on loan.
    T* get() const noexcept { return static_cast<T*>(m_key.get()); }

    /// Lends `item` to this thread, in place of what it had.
    void put(smart_ptr<T> const& item)
    {
        T* const previous = get();
        m_key.set(item.get());
        if (item)
            item->AddRef();
        if (previous)
            previous->Release();
    }

    void GiveBack()
    {
        if (get())
            put(nullptr);
    }

private:
    static void Release(void* item) { static_cast<T*>(item)->Release(); }

    platform::ThreadKey m_key{Release};
};

} // namespace xeb
