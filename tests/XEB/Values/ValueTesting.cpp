/*
 * Makes values for the tests by type code and reads back their index keys. The switch gives
 * temporal kinds a fixed format and enumerated kinds a test type, and leaves the other codes to
 * the general factory. The overload that takes text fills a value made that same way.
 */
#include "tests/XEB/Values/ValueTesting.h"

#include "XEB/publ/Values/Value_date.h"
#include "XEB/publ/Values/Value_datetime.h"
#include "XEB/publ/Values/Value_time.h"
#include "tests/XEB/Values/TestEnumType.h"

#include <vector>

namespace {

template <class Plain>
xeb::I_Value* make_temporal(bool nullable)
{
    return nullable ? new xeb::Value_Nullable<Plain>(&test::kIsoFormat) : new Plain(&test::kIsoFormat);
}

} // namespace

namespace test {

using namespace xeb;

Value make_value(uint32_t code, bool nullable)
{
    uint16_t const flags = nullable ? kValueNullable : 0;
    switch (code) {
    case TypeCode::kDate: return make_temporal<Value_date>(nullable);
    case TypeCode::kTime: return make_temporal<Value_time>(nullable);
    case TypeCode::kDateTime: return make_temporal<Value_datetime>(nullable);
    case TypeCode::kEnum8: return internal::CreateValue_Enum(new TestEnumType(UINT8_MAX), flags);
    case TypeCode::kEnum16: return internal::CreateValue_Enum(new TestEnumType(UINT16_MAX), flags);
    default: return internal::CreateValue(code, flags);
    }
}

// A string literal picks this overload over the one with `bool`, since converting a pointer to
// `bool` is the worse match. The value is plain, never nullable.
Value make_value(uint32_t code, char const* text)
{
    Value value = make_value(code);
    value->put_String(text);
    return value;
}

std::string key_of(I_Value const& value, bool swap)
{
    // At an odd address and of the exact size, so that the sanitizers see a misaligned or overlong write.
    std::vector<char> buffer(1 + value.get_ByteLengthForIndex());
    EXPECT_EQ(value.CopyToIndex(buffer.data() + 1, swap), buffer.size() - 1);
    return {buffer.begin() + 1, buffer.end()};
}

} // namespace test
