#pragma once

#include "XEB/publ/Core/I_Unknown.h"

#include <cstdint>

namespace xeb {

/// Something that holds data and is created, opened, closed and deleted as a whole.
class WSHARED_API I_Storage : public I_Unknown {
public:
    virtual bool get_Exists() const = 0;
    virtual bool get_IsOpen() const = 0;

    /// True when that was asked for, or when opening was granted no more than reading.
    virtual bool get_IsReadOnly() const = 0;
    virtual void put_IsReadOnly(bool readOnly) = 0;

    /// The bytes held, as far as they are known without asking the disk.
    virtual uint64_t get_Size() const = 0;

    /// Makes an empty storage in place of any old one and leaves it open.
    virtual void Create() = 0;
    virtual void Open() = 0;

    /// Does nothing to a closed storage.
    virtual void Close() = 0;

    /// Returns when what was written is safely stored.
    virtual void Flush() = 0;

    /// Deletes a closed, writable storage; does nothing when there is none.
    virtual void ThrowOut() = 0;
};

} // namespace xeb
