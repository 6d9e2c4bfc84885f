#pragma once

#include "XEB/publ/Sets/ArraySet.h"
#include "XEB/publ/Sets/SetIterator.h"

namespace xeb {

/// Walks an array set in rows of a given number of items; the current item is the first of its
/// row. Next and Prev step a row from the current item, First starts at the first item and Last at
/// the last row's worth of items, so that when the count is no multiple of the row the rows reached
/// from either end start at different items, and the last one reached by Next is short. Before the
/// first move, and after a failed GoTo, there is no current row: the item is 0 and Next goes to the
/// first row.
class WSHARED_API ArraySetIterator final : public SetIterator {
public:
    explicit ArraySetIterator(smart_ptr<ArraySet> set);

    I_Set* get_Set() const override { return m_set.get(); }
    uint32_t operator*() const override;

    bool First() override;
    /// With fewer items than a row, the row of all of them.
    bool Last() override;
    bool Next() override;
    bool Prev() override;
    /// Row `row` counted from the first item, among the whole rows.
    bool GoTo(uint32_t row) override;

    uint32_t get_ColumnCount() const { return m_columns; }
    /// Sets the items to a row, at least 1; the current item stays.
    void put_ColumnCount(uint32_t columns);
    /// Copies the items of the current row, if there is one. Of a row that the set's items end in,
    /// only those items are copied, and the rest of `target` is not written.
    void ReadRow(uint32_t* target) const;

private:
    static constexpr uint64_t kNoPosition = UINT64_MAX;

    /// Makes `position` current when it holds an item.
    bool MoveTo(uint64_t position);

    smart_ptr<ArraySet> m_set;
    /// The 0-based index of the current item, or `kNoPosition`.
    uint64_t m_position = kNoPosition;
    uint32_t m_columns = 1;
};

} // namespace xeb
