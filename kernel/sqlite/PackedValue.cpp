#include "kernel/sqlite/PackedValue.h"

#include "XEB/publ/Core/ByteReader.h"
#include "XEB/publ/Util_classes/ZipCompressor.h"
#include "XEB/publ/Values/I_ValueCompound.h"
#include "XEB/publ/Values/ValueFactory.h"
#include "XEB/publ/Values/Value_Compound.h"
#include "kernel/sqlite/Type.h"
#include "kernel/sqlite/ValueCells.h"

// A packed value is its type code (32 bits), then for a compound the count of its parts and each of them; for any other
// kind a null flag and its content as a block. An enumerated value has the name of its type as a block before that.
// A block is a count of bytes (32 bits) and the bytes.

namespace kernel::sqlite {
namespace {

constexpr int16_t kDefaultLevel = -1;
/// No stream of zlib's grows more than this when it is inflated.
constexpr uint64_t kMaxCompressionRatio = 1032;
constexpr int kMaxNesting = 64;

[[noreturn]] void FailDamaged()
{
    Fail<xKeyValueError>("A stored value is damaged.");
}

void AppendNumber(std::string& bytes, size_t number)
{
    auto const image = static_cast<uint32_t>(number);
    bytes.append(reinterpret_cast<char const*>(&image), sizeof image);
}

void AppendBlock(std::string& bytes, std::string_view block)
{
    AppendNumber(bytes, block.size());
    bytes += block;
}

std::string_view ReadBlock(ByteReader& reader)
{
    auto const block = reader.ReadBytes(reader.Read<uint32_t>());
    return {reinterpret_cast<char const*>(block.data()), block.size()};
}

void Append(std::string& bytes, I_Value const& value, int nesting)
{
    AppendNumber(bytes, value.get_Type());
    if (auto const compound = query_interface<I_ValueCompound>(&value)) {
        if (nesting == kMaxNesting)
            Fail<xKeyValueError>("The value is nested too deeply.");
        AppendNumber(bytes, compound->get_SubValueCount());
        for (auto const parts = compound->get_SubValues(); auto const& part : *parts)
            Append(bytes, *part, nesting + 1);
        return;
    }

    if (value.get_Category() == VALUE_CATEGORY::Enum)
        AppendBlock(bytes, ToUtf8(value.get_TypeString()));
    bytes += value.get_IsNull();
    std::string scratch;
    AppendBlock(bytes, HasFixedWidth(value.get_Category()) ? std::string_view(value.begin(), value.end())
                                                           : ToCell(value, scratch).bytes);
}

smart_ptr<I_Value> MakeValue(uint32_t code, ByteReader& reader, Schema& schema)
{
    FieldType type{code};
    if (type.IsEnumerated()) {
        Type const* const named = schema.types().Named(ReadBlock(reader));
        type.items = named ? named->items() : nullptr;
    }
    // For a field without a limit there would be a text, of another code.
    if (code == TypeCode::kString)
        return internal::CreateValue(code, kValueNullable);
    if (!FieldType::IsOffered(code))
        FailDamaged();
    return type.MakeValue(schema.format());
}

smart_ptr<I_Value> Read(ByteReader& reader, Schema& schema, int nesting)
{
    auto const code = reader.Read<uint32_t>();
    if (code == TypeCode::kCompound) {
        if (nesting == kMaxNesting)
            FailDamaged();
        auto const parts = make_smart<ArrayOfValues>();
        for (auto count = reader.Read<uint32_t>(); count > 0; --count)
            parts->AddItem(Read(reader, schema, nesting + 1));
        // A new compound has only the shape of its parts.
        smart_ptr<I_Value> const compound = CreateValueCompound(parts);
        std::ranges::copy(*parts, query_interface<I_ValueCompound>(compound)->get_SubValues()->begin());
        return compound;
    }

    smart_ptr<I_Value> const value = MakeValue(code, reader, schema);
    bool const isNull = reader.Read<bool>();
    std::string content(ReadBlock(reader));
    if (isNull)
        return value;

    if (!HasFixedWidth(value->get_Category())) {
        if (!Store(value->get_Category() == VALUE_CATEGORY::String ? Cell(content) : Cell::Blob(content), *value))
            FailDamaged();
        return value;
    }
    // An item whose type is gone comes back as a number, which may be wider.
    if (FieldType{code}.IsEnumerated())
        content.resize(value->get_Allocated());
    if (content.size() != value->get_Allocated())
        FailDamaged();
    value->FromBinaryRepresentation(content.data());
    return value;
}

} // namespace

std::string Pack(I_Value const& value)
{
    std::string bytes;
    Append(bytes, value, 0);
    return bytes;
}

smart_ptr<I_Value> Unpack(std::string_view bytes, Schema& schema)
{
    ByteReader reader(bytes.data(), bytes.size(), FailDamaged);
    return Read(reader, schema, 0);
}

std::string Compress(std::string_view bytes)
{
    auto const size = static_cast<uint32_t>(bytes.size());
    ZipCompressor compressor(kDefaultLevel, 0);
    compressor.put_BufferSize(compressor.EstimateMaxCompressedBytesFor(size));
    compressor.PrepareCompress(bytes.data(), size);
    uint32_t const produced = compressor.Compress();
    compressor.FinalizeCompress();

    std::string compressed;
    AppendNumber(compressed, size);
    return compressed.append(reinterpret_cast<char const*>(compressor.get_Buffer()), produced);
}

std::string Uncompress(std::string_view compressed)
{
    ByteReader reader(compressed.data(), compressed.size(), FailDamaged);
    auto const size = reader.Read<uint32_t>();
    auto const stream = reader.get_Rest();
    if (size > stream.size() * kMaxCompressionRatio)
        FailDamaged();

    std::string bytes(size, '\0');
    ZipCompressor compressor(kDefaultLevel, static_cast<uint32_t>(stream.size()));
    std::ranges::copy(stream, compressor.get_Buffer());
    compressor.PrepareUncompress(bytes.data(), size);
    if (compressor.Uncompress(static_cast<uint32_t>(stream.size())) != size)
        FailDamaged();
    compressor.FinalizeUncompress();
    return bytes;
}

} // namespace kernel::sqlite
