/*
 * Keeps a field's content in `m_value`, of the field's type, or in `m_misfit` when that type
 * cannot hold it; `Current` picks between them. Content set through the buffer passes through
 * `Load`, which leaves it clean, and the `Put` methods then mark it dirty. Once a value has been
 * lent, changes are also found by comparing its bytes with those of its last clean state.
 */
#include "kernel/sqlite/FieldBuffer.h"

#include "kernel/sqlite/Errors.h"
#include "kernel/sqlite/ValueCells.h"

namespace kernel::sqlite {
namespace {

std::optional<std::string_view> ImageOf(I_Value const& value)
{
    return value.get_IsNull() ? std::nullopt : std::optional(std::string_view(value.begin(), value.end()));
}

} // namespace

FieldBuffer::FieldBuffer(FieldType type, SharedFormat format)
    : m_type(std::move(type)), m_format(std::move(format)), m_value(m_type.MakeValue(m_format))
{}

void FieldBuffer::Retype(FieldType const& type)
{
    if (type == m_type)
        return;
    // Content and dirtiness are saved first, because `Load` replaces both. `fresh` is made before
    // anything changes, in case the type is refused.
    Datum const content = Content();
    bool const isDirty = get_IsDirty();
    smart_ptr<I_Value> const fresh = type.MakeValue(m_format);

    // When only the limit changes, a value that is lent stays the buffer.
    bool const isResized = type.code == m_type.code && type.HasLength() && fresh->get_Type() == m_value->get_Type();
    if (!isResized)
        m_value = fresh;
    else if (fresh->get_Allocated() > m_value->get_Allocated())
        m_value->put_Allocated(fresh->get_Allocated());
    m_type = type;
    Load(content.get());
    m_isDirty = isDirty;
}

void FieldBuffer::Load(Cell const& cell)
{
    m_misfit = nullptr;
    bool const isOfOtherKind = m_type.isLoose && !cell.IsNull() && NaturalType(cell.kind) != m_type.code;
    if (isOfOtherKind || !Store(cell, *m_value)) {
        // `Current` shows the misfit only while this is null; once a borrower writes here, that
        // value takes over.
        m_value->put_IsNull(true);
        m_misfit = FieldType{NaturalType(cell.kind)}.MakeValue(m_format);
        Store(cell, *m_misfit);
    }
    put_IsDirty(false);
}

void FieldBuffer::Put(Cell const& cell)
{
    Load(cell);
    m_isDirty = true;
}

void FieldBuffer::Put(I_Value const& value)
{
    smart_ptr<I_Value const> content = &value;
    if (!m_type.isLoose) {
        smart_ptr<I_Value> const converted = m_type.MakeValue(m_format);
        Convert(value, *converted);
        content = converted;
    }
    std::string scratch;
    // The copy matters when `value` is the buffer's own, which `Load` overwrites.
    Put(Datum(ToCell(*content, scratch)).get());
}

void FieldBuffer::PutEmpty()
{
    Put(Cell());
    m_value->put_IsNull(false);
}

I_Value& FieldBuffer::Current() const
{
    return m_misfit && m_value->get_IsNull() ? *m_misfit : *m_value;
}

Datum FieldBuffer::Content() const
{
    std::string scratch;
    return Datum(ToCell(Current(), scratch));
}

I_Value& FieldBuffer::Lend()
{
    m_isLent = true;
    // Needed until the next `put_IsDirty`, which takes the first image to compare with.
    m_isDirty = true;
    return *m_value;
}

bool FieldBuffer::get_IsDirty() const
{
    // When 5 is loaded after lending, a borrower's 7 makes this true, and writing 5 again makes it
    // false.
    return m_isDirty || (m_isLent && ImageOf(*m_value) != m_cleanImage);
}

void FieldBuffer::put_IsDirty(bool dirty)
{
    m_isDirty = dirty;
    if (m_isLent)
        m_cleanImage = ImageOf(*m_value);
}

} // namespace kernel::sqlite
