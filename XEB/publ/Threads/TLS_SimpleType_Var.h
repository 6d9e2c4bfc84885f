#pragma once

#include "platform/ThreadKey.h"

#include <concepts>
#include <cstdint>

namespace xeb {

/// A flag or number of which every thread has its own copy, false or 0 until the thread writes it.
/// A global one can be `constinit`.
template <std::integral T>
class WSHARED_API TLS_SimpleType_Var {
public:
    T get() const noexcept { return static_cast<T>(reinterpret_cast<uintptr_t>(m_key.get())); }
    void put(T value) { m_key.set(reinterpret_cast<void*>(static_cast<uintptr_t>(value))); }

private:
    platform::ThreadKey m_key;
};

} // namespace xeb
