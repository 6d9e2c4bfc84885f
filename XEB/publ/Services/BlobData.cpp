/*
 * Recognizes the BLOB types, gets the I_FldBlob interface of a field and reads its bytes into
 * buffers that are reused between calls.
 */
#include "XEB/publ/Services/BlobData.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Values/TypeCodes.h"

namespace xeb::internal {

bool IsBlobType(uint32_t type)
{
    return type == TypeCode::kBLOB || type == TypeCode::kPicture || type == TypeCode::kSound ||
           type == TypeCode::kMovie;
}

smart_ptr<I_FldBlob> BlobOf(I_Field& field)
{
    auto blob = query_interface<I_FldBlob>(&field);
    if (!blob)
        throw xFeatureError(xFeatureError::kDefaultCode, "Not a BLOB field: " + field.get_Name());
    return blob;
}

std::span<char const> BlobData::Read(I_Field& field)
{
    auto const blob = BlobOf(field);
    uint32_t const size = blob->get_DataSize();
    bool const isSmall = size <= m_small.size();
    // The vector only grows: after a read of 1000 bytes, one of 300 fits without a resize, and one
    // of 256 uses the array.
    if (!isSmall && size > m_large.size())
        m_large.resize(size);

    char* const buffer = isSmall ? m_small.data() : m_large.data();
    return {buffer, blob->ReadData(buffer, size)};
}

} // namespace xeb::internal
