#pragma once

#include "XEB/publ/Sets/BitSet_01.h"
#include "XEB/publ/Sets/SetIterator.h"

#include <utility>

namespace xeb {

/// Walks a constant set, whose n-th item is n. A move that fails leaves the position alone.
class WSHARED_API BitSetIterator_01 final : public SetIterator {
public:
    explicit BitSetIterator_01(smart_ptr<BitSet_01> set) : m_set(std::move(set)) {}

    I_Set* get_Set() const override { return m_set.get(); }
    uint32_t operator*() const override { return m_position; }

    bool First() override { return GoTo(1); }
    bool Last() override { return GoTo(m_set->get_MaxValue()); }
    bool Next() override { return GoTo(m_position + 1); }
    bool Prev() override { return GoTo(m_position - 1); }

    bool GoTo(uint32_t n) override
    {
        if (!m_set->Include(n))
            return false;
        m_position = n;
        return true;
    }

private:
    smart_ptr<BitSet_01> m_set;
    uint32_t m_position = 1;
};

} // namespace xeb
