#pragma once

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Storage/File.h"
#include "platform/File.h"

namespace xeb {

/// A file on disk. It has one writer at a time: whoever opens it next, in any process, gets it
/// read-only. A failed system call throws `xOSFileError` whose code is a `platform::FileError`.
class WSHARED_API FileWin : public RefCounted<File> {
public:
    /// What the aspects hear, with no parameter, just before the file closes.
    static constexpr int32_t kMessageClosing = 1;

    /// The methods of `Seek`.
    static constexpr uint16_t kFromStart = 0;
    static constexpr uint16_t kFromCurrent = 1;
    static constexpr uint16_t kFromEnd = 2;

    FileWin();

    /// Closes an open file, silently if that fails.
    ~FileWin() override;

    bool get_IsOpen() const override;
    void Flush() override;
    bool get_IsOpenExternally() const override;

    /// Moves the system's file pointer, which `Read` and `Write` do not use, and returns it.
    /// A distance backwards is given in two's complement.
    virtual uint64_t Seek(uint64_t distance, uint16_t method);

protected:
    void DoClose() override;
    void DoCreate() override;
    void DoOpen() override;
    void DoPutLength(uint64_t length) override;
    uint64_t DoGetLengthOfClosed() const override;
    uint64_t DoGetLengthOfOpened() const override;
    void DoThrowOut() override;
    uint32_t DoRead(char* buffer, uint64_t position, uint32_t count) const override;
    uint32_t DoWrite(char const* buffer, uint64_t position, uint32_t count) override;

    [[noreturn]] void ThrowWinException(platform::FileError code, char const* where, std::error_code cause) const;

private:
    /// Runs `call` and turns the platform's failure into ours.
    template <class Call>
    auto Checked(char const* where, Call call) const;

    char const* SystemPath() const;
    bool TryOpenForWriting();
    void BeginWriting();

    platform::File m_file;
    bool m_needsFlush = false;
};

} // namespace xeb
