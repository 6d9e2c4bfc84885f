#pragma once

#include "XEB/publ/Core/noncopyable.h"
#include "XEB/publ/Storage/I_Disk_Location.h"
#include "XEB/publ/Storage/I_File.h"
#include "XEB/publ/Util_classes/AspectHost_imp.h"

#include <optional>

namespace xeb {

/// What all files have: the location, the read-only state and the known length. The `Do`
/// operations of a derived class do the rest. The operations of `I_Storage` that touch the store
/// or change the state run under the engine lock.
class WSHARED_API File : public I_File, public AspectHost_imp, noncopyable {
public:
    bool get_Exists() const override;
    bool get_IsReadOnly() const override;
    void put_IsReadOnly(bool readOnly) override;
    uint64_t get_Size() const override;
    void Create() override;
    void Open() override;
    void Close() override;
    void ThrowOut() override;

    smart_ptr<I_Location> get_Location() const override;
    void put_Location(smart_ptr<I_Location> location) override;
    uint64_t get_Length() const override;
    void put_Length(uint64_t length, bool physically = true) override;
    bool get_IsEmpty() const override;
    uint32_t Read(char* buffer, uint64_t position, uint32_t count) const override;
    uint32_t Write(char const* buffer, uint64_t position, uint32_t count) override;
    void EnsureLength(uint64_t length, bool physically = true) override;

protected:
    File();

    /// Both are empty without a location.
    virtual String const& get_Name() const;
    virtual String const& get_Path() const;

    virtual void DoClose() = 0;
    virtual void DoCreate() = 0;
    virtual void DoOpen() = 0;
    virtual void DoPutLength(uint64_t length) = 0;
    virtual uint64_t DoGetLengthOfClosed() const = 0;
    virtual uint64_t DoGetLengthOfOpened() const = 0;
    virtual void DoThrowOut() = 0;
    virtual uint32_t DoRead(char* buffer, uint64_t position, uint32_t count) const = 0;
    virtual uint32_t DoWrite(char const* buffer, uint64_t position, uint32_t count) = 0;

    /// Changes the known length alone.
    void SetLength(uint64_t length) { m_length = length; }

    /// Records that the store grants reading only. That holds until `ClearDataMembers`.
    void MarkWritingRefused() { m_writingRefused = true; }

    /// Forgets the length and both reasons for being read-only.
    void ClearDataMembers();

    /// Throw `xOSFileError` with the path, or with `text`, as the parameter.
    [[noreturn]] void ThrowFileException(uint32_t code) const;
    [[noreturn]] void ThrowFileException(uint32_t code, char16_t const* text) const;

private:
    bool IsKnownToReach(uint64_t length) const { return m_length && *m_length >= length; }

    bool m_writingRefused = false;
    bool m_readOnlyRequested = false;
    smart_ptr<I_Disk_Location> m_location;
    std::optional<uint64_t> m_length;
};

} // namespace xeb
