/*
 * Supplies the behaviour that the kinds of value share, so that a kind overrides only what it
 * supports. Assignment and cloning without a value both go through `put_IsNull`, which has the
 * derived class clear its content and then sets the mark. The mark is kept up to date even in
 * classes whose `get_IsNull` is fixed to false.
 */
#include "XEB/publ/Values/Value_imp.h"

#include "XEB/publ/Values/TypeNames.h"
#include "XEB/publ/Values/TypeTable.h"
#include "XEB/publ/Values/ValueConversion.h"

namespace xeb {

Value_imp::Value_imp(Value_imp const& other) : RefCounted(other), m_isMarkedNull(other.m_isMarkedNull) {}

Value_imp::~Value_imp() = default;

smart_ptr<I_Value> Value_imp::CompleteClone(I_Value* copy, bool withValue) const
{
    // The smart pointer owns the copy before the calls below, so the copy is released if one of
    // them throws.
    smart_ptr<I_Value> clone = copy;
    if (!withValue)
        clone->put_IsNull(true);
    // Copy construction in this class resets the remote flag, so it has to be set again here.
    clone->put_IsRemote(get_IsRemote());
    return clone;
}

// False tells the caller that nothing was resized. Text, which can be resized, overrides this and
// returns true.
bool Value_imp::put_Allocated(uint32_t)
{
    return false;
}

void Value_imp::put_ByteLength(uint32_t) {}

VALUE_CATEGORY Value_imp::get_Category() const
{
    TypeRow const* const row = FindTypeRow(get_Type());
    // A type code without a row in the table is reported as undefined rather than treated as an
    // error.
    return row ? row->category : VALUE_CATEGORY::Undefined;
}

bool Value_imp::get_IsNullable() const
{
    return false;
}

bool Value_imp::get_IsNull() const
{
    return false;
}

void Value_imp::put_IsNull(bool isNull)
{
    // Clearing comes before the mark is set, so the mark ends up as asked whatever `ClearContent`
    // does to it. Clearing the mark leaves the content alone.
    if (isNull)
        ClearContent();
    m_isMarkedNull = isNull;
}

bool Value_imp::get_IsRemote() const
{
    return m_isRemote;
}

void Value_imp::put_IsRemote(bool isRemote)
{
    m_isRemote = isRemote;
}

uint32_t Value_imp::get_StorageSize() const
{
    return get_Allocated();
}

String Value_imp::get_TypeString(char const* locale) const
{
    return TypeCode2String(get_Type(), locale);
}

COMPARE_TYPE Value_imp::get_CompareType() const
{
    return COMPARE_TYPE::BinaryCompare;
}

void Value_imp::put_CompareType(COMPARE_TYPE) {}

void Value_imp::Assign(I_Value const& source)
{
    bool const isNull = source.get_IsNull();
    // A null source has nothing to convert; `put_IsNull(true)` below then empties this value.
    if (!isNull)
        ConvertValue(&source, this);
    put_IsNull(isNull);
}

int32_t Value_imp::CompareOnlyValueTo(char const*) const
{
    // A kind that does not override this ranks equal to whatever is stored.
    return 0;
}

// The empty setters leave the mark alone as well, so a null value stays null after them.
void Value_imp::put_Boolean(bool) {}

bool Value_imp::get_Boolean() const
{
    return false;
}

void Value_imp::put_Byte(uint8_t) {}

uint8_t Value_imp::get_Byte() const
{
    return 0;
}

void Value_imp::put_Short(int16_t) {}

int16_t Value_imp::get_Short() const
{
    return 0;
}

void Value_imp::put_UShort(uint16_t) {}

uint16_t Value_imp::get_UShort() const
{
    return 0;
}

void Value_imp::put_Medium(int32_t) {}

int32_t Value_imp::get_Medium() const
{
    return 0;
}

void Value_imp::put_Long(int32_t) {}

int32_t Value_imp::get_Long() const
{
    return 0;
}

void Value_imp::put_ULong(uint32_t) {}

uint32_t Value_imp::get_ULong() const
{
    return 0;
}

void Value_imp::put_LLong(int64_t) {}

int64_t Value_imp::get_LLong() const
{
    return 0;
}

void Value_imp::put_ULLong(uint64_t) {}

uint64_t Value_imp::get_ULLong() const
{
    return 0;
}

void Value_imp::put_Float(float) {}

float Value_imp::get_Float() const
{
    return 0;
}

void Value_imp::put_Double(double) {}

double Value_imp::get_Double() const
{
    return 0;
}

void Value_imp::SwapBytes(void const*, void*) const {}

void Value_imp::SwapBytes(void*) const {}

void Value_imp::SwapBytes() {}

void Value_imp::Init() {}

void Value_imp::Increment() {}

} // namespace xeb
