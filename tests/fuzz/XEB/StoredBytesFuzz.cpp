// Index keys and binary images. Their readers take no length and trust the one that a key or an image starts with, so
// here that one is true and everything behind it is the input's. The first two bytes select the value.

#include "XEB/publ/Sets/Bits.h"
#include "XEB/publ/Util_classes/VarInt.h"
#include "XEB/publ/Values/ValueCreators.h"
#include "XEB/publ/Values/Value_Compound.h"
#include "tests/fuzz/XEB/support/Input.h"
#include "tests/fuzz/XEB/support/Values.h"

#include <cstring>
#include <limits>
#include <vector>

using namespace xeb;

namespace {

using Block = std::vector<char>;

template <class Length>
Block with_length(std::string_view bytes)
{
    auto const length = static_cast<Length>(std::min<size_t>(bytes.size(), std::numeric_limits<Length>::max()));
    Block block(sizeof length + length);
    std::memcpy(block.data(), &length, sizeof length);
    bytes.copy(block.data() + sizeof length, length);
    return block;
}

Block with_width(std::string_view bytes, uint32_t width)
{
    Block block(width);
    bytes.copy(block.data(), width);
    return block;
}

bool holds_bytes(I_Value const& value)
{
    using enum VALUE_CATEGORY;
    VALUE_CATEGORY const category = value.get_Category();
    return category == Binary || category == Variant || category == Array;
}

bool holds_text(I_Value const& value)
{
    return value.get_Category() == VALUE_CATEGORY::String;
}

void read_image(I_Value& value, std::string_view bytes)
{
    Block const image = holds_text(value) || holds_bytes(value)
                            ? with_length<uint32_t>(bytes)
                            : with_width(bytes, value.get_BinaryRepresentationByteLength());
    fuzz::accepts([&] { value.FromBinaryRepresentation(image.data()); });
    fuzz::exercise(value);
}

void read_key(I_Value& value, Block const& key, bool swap)
{
    fuzz::accepts([&] {
        value.CompareIndexValues(key.data(), key.data(), swap);
        value.CopyFromIndex(key.data(), swap);
        value.CompareToIndexValue(&value, key.data(), 0, swap);
        value.CompareToIndexValue(&value, key.data(), 1, swap);
    });
}

Block key_for(I_Value const& value, std::string_view bytes)
{
    if (holds_text(value))
        return with_length<uint8_t>(bytes);
    if (!holds_bytes(value))
        return with_width(bytes, value.get_ByteLengthForIndex());

    unsigned char length[kMaxVarIntLength];
    Block key(length, length + PutVarInt64(length, bytes.size()));
    key.insert(key.end(), bytes.begin(), bytes.end());
    key.shrink_to_fit();
    return key;
}

/// The key of a compound of `value` and a text, in which the lengths of the parts are the input's too.
void read_compound_key(fuzz::Value const& value, std::string_view bytes)
{
    auto const parts = make_smart<ArrayOfValues>();
    parts->AddItem(value);
    parts->AddItem(CreateValueVarChar(true));
    fuzz::Value const compound = CreateValueCompound(parts);
    read_key(*compound, with_length<uint16_t>(bytes), false);
}

} // namespace

void fuzz::run(std::string_view input)
{
    accepts([&] { Bits().FromBinaryRepresentation(input.data(), input.size()); });

    Value const value = take_value(input);
    if (!value)
        return;
    read_image(*value->Clone(false), input);
    read_compound_key(value, input);
    for (bool const swap : {false, true})
        read_key(*value, key_for(*value, input), swap);
    exercise(*value);
}
