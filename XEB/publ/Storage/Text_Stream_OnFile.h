#pragma once

#include "XEB/publ/Storage/File_Stream_T.h"
#include "XEB/publ/Storage/Text_Stream.h"

namespace xeb {

/// A text stream on a file that begins with the UTF-16 signature. The size and offsets from the
/// start leave the signature out; the positions that `Seek` and `Tell` return count it.
class WSHARED_API Text_Stream_OnFile : public File_Stream_T<Text_Stream> {
public:
    /// Writes the signature over the first bytes of the open `file` and flushes it.
    explicit Text_Stream_OnFile(smart_ptr<I_File> file);

    uint64_t get_ByteSize() const override;
    uint64_t Seek(uint64_t offset, ESeekMode mode = ESeekMode::kFromStart) override;

private:
    uint32_t m_signatureLength = 0;
};

/// An open, empty disk file in place of any that was at `location`.
WSHARED_API smart_ptr<I_File> CreateTextFile(smart_ptr<I_Location> location);

/// The disk file at `location`, open; it is made if there is none.
WSHARED_API smart_ptr<I_File> CreateOrOpenTextFile(smart_ptr<I_Location> location);

/// A `Text_Stream_OnFile` with a count of 0, on a new file or on an open one. Query it for `I_OStream`.
WSHARED_API I_IStream* CreateTextStream(smart_ptr<I_Location> location);
WSHARED_API I_IStream* CreateTextStreamOnFile(smart_ptr<I_File> file);

} // namespace xeb
