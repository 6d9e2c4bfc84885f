/*
 * Makes values from the input's bytes and puts them through the library's operations. `take_value`
 * picks the kind and form, and `exercise` then prints the value, copies it by three routes and
 * pairs it with the other kinds. The copies go into clones, so the value itself stays as it was.
 * Each step is wrapped alone, so a refusal does not keep the next from running.
 */
#include "tests/fuzz/XEB/support/Values.h"

#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Core/I_Serializable.h"
#include "XEB/publ/Values/SmartCompare.h"
#include "XEB/publ/Values/ValueFactory.h"
#include "XEB/publ/Values/ValueText.h"
#include "tests/XEB/Values/TestEnumType.h"
#include "tests/fuzz/XEB/support/Input.h"

#include <vector>

namespace fuzz {
namespace {

using namespace xeb;

constexpr uint8_t kNullableBit = 1;
constexpr uint8_t kRemoteBit = 2;

// The enum kinds need a type object, so they have a creator of their own. The result may be null,
// which callers must check.
Value make_value(uint32_t code, uint16_t flags, bool remote = false)
{
    switch (code) {
    case TypeCode::kEnum8: return internal::CreateValue_Enum(new test::TestEnumType(UINT8_MAX), flags, remote);
    case TypeCode::kEnum16: return internal::CreateValue_Enum(new test::TestEnumType(UINT16_MAX), flags, remote);
    default: return internal::CreateValue(code, flags, nullptr, nullptr, remote);
    }
}

template <class Char>
void print_into_buffer(I_Value const& value, uint32_t maxChars)
{
    // One more than `maxChars`, for the terminator.
    std::vector<Char> buffer(maxChars + 1);
    value.get_String(buffer.data(), static_cast<int32_t>(maxChars));
}

void print(I_Value const& value)
{
    value.get_String(-1);
    for (uint32_t const maxChars : {3, 40}) {
        print_into_buffer<char>(value, maxChars);
        print_into_buffer<char16_t>(value, maxChars);
    }
    for (uint16_t const form : {TextForm::kTyped, TextForm::kSQL, TextForm::kJSON}) {
        String text;
        Value2StringAlg(value.get_Type(), &value, form, text);
    }
}

void copy_through_key(I_Value const& value)
{
    // The key gets exactly the length that the value announces, so a longer write leaves the
    // buffer, and a longer length returned fails the requirement.
    std::vector<char> key(value.get_ByteLengthForIndex());
    require(value.CopyToIndex(key.data(), false) <= key.size());
    value.CompareToIndexValue(&value, key.data(), 0, false);
    value.Clone(false)->CopyFromIndex(key.data(), false);
}

void copy_through_image(I_Value const& value)
{
    std::vector<char> image(value.get_BinaryRepresentationByteLength());
    value.ToBinaryRepresentation(image.data());
    value.Clone(false)->FromBinaryRepresentation(image.data());
}

void copy_through_packet(I_Value const& value, char const* encoding)
{
    // The packet written by `To` is the one that `From` reads, so the clone must take in what the
    // value sent, in the same encoding.
    auto const packet = CreatePacket(encoding);
    query_interface<I_Serializable>(&value)->To(packet.get(), false);
    query_interface<I_Serializable>(value.Clone(false))->From(packet.get(), false);
}

} // namespace

Value take_value(std::string_view& input)
{
    // Two statements fix the order of the bytes. Only two bits of the second count: 3 is nullable
    // and remote, 5 just nullable.
    uint32_t const code = take_byte(input) % TypeCode::kStandardCount;
    uint8_t const form = take_byte(input);
    return make_value(code, form & kNullableBit ? kValueNullable : 0, form & kRemoteBit);
}

void exercise(I_Value const& value)
{
    accepts([&] { print(value); });
    accepts([&] { value.Compare(*value.Clone(true)); });
    accepts([&] { copy_through_key(value); });
    accepts([&] { copy_through_image(value); });
    for (char const* const encoding : {static_cast<char const*>(nullptr), "UTF-8"})
        accepts([&] { copy_through_packet(value, encoding); });

    // Tries the value against a fresh target of each standard kind, skipping codes that have none.
    // The comparison runs even when `Assign` was refused.
    for (uint32_t code = 0; code < TypeCode::kStandardCount; ++code) {
        if (Value const target = make_value(code, kValueNullable)) {
            accepts([&] { target->Assign(value); });
            accepts([&] { SmartCompare(value, *target); });
        }
    }
}

} // namespace fuzz
