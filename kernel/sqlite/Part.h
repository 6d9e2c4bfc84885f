#pragma once

#include "XEB/publ/Core/RefCounted.h"

#include <atomic>

namespace kernel::sqlite {

/// An object that belongs to another and shares its count: a reference to the part keeps the whole alive, and the
/// whole holds its parts without one. So there is no cycle.
template <class... Interfaces>
class Part : public xeb::RefCounted<Interfaces...> {
public:
    explicit Part(xeb::I_Unknown const& whole) : m_whole(whole) {}
    Part(Part const&) = delete;
    Part& operator=(Part const&) = delete;

    uint32_t AddRef() const final
    {
        ++m_holders;
        return m_whole.AddRef();
    }

    uint32_t Release() const final
    {
        // Once nobody holds this part, the whole may delete it.
        xeb::I_Unknown const& whole = m_whole;
        --m_holders;
        return whole.Release();
    }

    uint32_t get_RefsCount() const final { return m_whole.get_RefsCount(); }
    bool get_IsHeld() const { return m_holders != 0; }

private:
    xeb::I_Unknown const& m_whole;
    mutable std::atomic<uint32_t> m_holders = 0;
};

} // namespace kernel::sqlite
