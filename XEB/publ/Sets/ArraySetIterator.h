#pragma once

#include "XEB/publ/Sets/ArraySet.h"
#include "XEB/publ/Sets/SetIterator.h"

namespace xeb {

/// Walks an array set in rows of a given number of items; the current item is the first of its
/// row. Items that fill no whole row are not visited. Before the first move, and after a failed
/// GoTo, there is no current row: the item is 0 and Next goes to the first row.
class WSHARED_API ArraySetIterator final : public SetIterator {
public:
    explicit ArraySetIterator(smart_ptr<ArraySet> set);

    I_Set* get_Set() const override { return m_set.get(); }
    uint32_t operator*() const override;

    bool First() override { return MoveTo(1); }
    bool Last() override { return MoveTo(m_set->get_Count() / m_columns); }
    bool Next() override { return MoveTo(m_row + 1); }
    bool Prev() override { return m_row != 0 && MoveTo(m_row - 1); }
    bool GoTo(uint32_t row) override;

    uint32_t get_ColumnCount() const { return m_columns; }
    /// Sets the items to a row, at least 1; the number of the current row stays.
    void put_ColumnCount(uint32_t columns);
    /// Copies the items of the current row, if there is one.
    void ReadRow(uint32_t* target) const;

private:
    /// The first item of a row counted from 1, or null.
    uint32_t const* FindRow(uint32_t row) const;
    bool MoveTo(uint32_t row);

    smart_ptr<ArraySet> m_set;
    uint32_t m_row = 0;
    uint32_t m_columns = 1;
};

} // namespace xeb
