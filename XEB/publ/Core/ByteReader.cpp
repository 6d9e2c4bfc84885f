#include "XEB/publ/Core/ByteReader.h"

#include "XEB/publ/Core/Exceptions.h"

namespace xeb {

void ByteReader::ThrowUnderrun() const
{
    if (m_onUnderrun)
        m_onUnderrun();
    throw xStreamError(ErrorCode::kEndOfStream);
}

} // namespace xeb
