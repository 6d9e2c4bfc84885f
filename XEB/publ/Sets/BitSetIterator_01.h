#pragma once

#include "XEB/publ/Sets/BitSet_01.h"
#include "XEB/publ/Sets/SetIterator.h"

#include <utility>

namespace xeb {

/// Walks a constant set, whose n-th item is n. A move that fails leaves the position alone.
class WSHARED_API BitSetIterator_01 final : public SetIterator {
public:
    explicit BitSetIterator_01(smart_ptr<BitSet_01> set) : mSet(std::move(set)) {}

    I_Set* get_Set() const override { return mSet.get(); }
    uint32_t operator*() const override { return mPosition; }

    bool First() override { return GoTo(1); }
    bool Last() override { return GoTo(mSet->get_MaxValue()); }
    bool Next() override { return GoTo(mPosition + 1); }
    bool Prev() override { return GoTo(mPosition - 1); }

    bool GoTo(uint32_t n) override
    {
        if (!mSet->Include(n))
            return false;
        mPosition = n;
        return true;
    }

private:
    smart_ptr<BitSet_01> mSet;
    uint32_t mPosition = 1;
};

} // namespace xeb
