#include "kernel/text/MemoryPacket.h"

#include "XEB/publ/Core/Exceptions.h"
#include "kernel/text/Converters.h"

#include <cstring>

namespace kernel {
namespace {

[[noreturn]] void ThrowUnderrun()
{
    throw xeb::xStreamError(xeb::ErrorCode::kEndOfStream, "The packet holds less than was asked for.");
}

} // namespace

MemoryPacket::MemoryPacket(char const* encoding, bool singleByteText)
    : mConverter(encoding ? MakeConverter(encoding) : nullptr), mSingleByteText(singleByteText)
{}

void MemoryPacket::put_String(xeb::String const& value)
{
    // The terminator travels too, so that an empty text is an item like any other.
    Append(Type::String, value.c_str(), (value.view().size() + 1) * sizeof(char16_t));
}

void MemoryPacket::get_String(xeb::String& value)
{
    size_t const size = Next(Type::String).size;
    auto const length = static_cast<int32_t>(size / sizeof(char16_t) - 1);
    Take(Type::String, value.getBuffer(length), size);
    value.releaseBuffer(length);
}

void MemoryPacket::Append(Type type, void const* bytes, size_t size)
{
    ++mLevel;
    if (size == 0)
        return;

    auto const* const first = static_cast<uint8_t const*>(bytes);
    mBytes.insert(mBytes.end(), first, first + size);

    bool const continuesRun = type == Type::Data && mNextItem < mItems.size() && mItems.back().type == Type::Data;
    if (continuesRun)
        mItems.back().size += size;
    else
        mItems.push_back({type, size});
}

void MemoryPacket::Take(Type type, void* buffer, size_t size)
{
    if (size == 0)
        return;

    Item& item = Next(type);
    if (item.size < size)
        ThrowUnderrun();

    std::memcpy(buffer, mBytes.data() + mNextByte, size);
    mNextByte += size;
    item.size -= size;
    if (item.size == 0)
        ++mNextItem;

    if (mNextItem == mItems.size()) {
        mItems.clear();
        mBytes.clear();
        mNextItem = 0;
        mNextByte = 0;
    }
}

MemoryPacket::Item& MemoryPacket::Next(Type type)
{
    if (mNextItem == mItems.size())
        ThrowUnderrun();
    if (mItems[mNextItem].type != type)
        throw xeb::xStreamError(xeb::xStreamError::kDefaultCode, "The next item of the packet has another type.");
    return mItems[mNextItem];
}

} // namespace kernel
