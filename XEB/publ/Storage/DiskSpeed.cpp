/*
 * Judges storage in two independent ways. GetDiskSpeedClass asks what kind of device holds a path
 * and remembers the answer; the measuring functions time a temporary file and return bytes per
 * second, which ClassifyDiskSpeed can turn into a class. A rate of 0 stands for no result and
 * becomes kDiskSpeed_Unknown.
 */
#include "XEB/publ/Storage/DiskSpeed.h"

#include "XEB/publ/Core/TextView.h"
#include "XEB/publ/Util_classes/FileNames.h"
#include "platform/Disk.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace xeb {
namespace {

using enum EDiskSpeedClass;

constexpr uint64_t kMiB = 1024 * 1024;
constexpr uint64_t kBlockSize = 4 * kMiB;

enum class Direction { kWrite, kRead };

EDiskSpeedClass Probe(char const* path)
{
    switch (platform::diskKind(StoredPath(ViewOf(path)).c_str())) {
    case platform::DiskKind::Nvme: return kDiskSpeed_VeryFast;
    case platform::DiskKind::SolidState: return kDiskSpeed_Fast;
    case platform::DiskKind::Rotating: return kDiskSpeed_Medium;
    case platform::DiskKind::None: break;
    }
    return kDiskSpeed_Unknown;
}

std::string TestFolder(std::string path)
{
    // "/data/" becomes "/data"; so does "/data/a.bin" when it is not a folder.
    if (platform::isFolder(path.c_str())) {
        while (path.ends_with('/'))
            path.pop_back();
    } else if (std::size_t const separator = path.rfind('/'); separator != path.npos && separator != 0) {
        path.resize(separator);
    }
    return path;
}

/// Bytes that a compressing file system cannot shrink.
std::vector<unsigned char> MakePattern(uint64_t size)
{
    std::vector<unsigned char> pattern(size);
    uint32_t state = 0x12345678;
    for (unsigned char& byte : pattern) {
        state = state * 1664525 + 1013904223;
        // Takes the top byte, because the low bits of such a generator repeat after short periods.
        byte = static_cast<unsigned char>(state >> 24);
    }
    return pattern;
}

uint64_t RateSince(std::chrono::steady_clock::time_point start, uint64_t size)
{
    __extension__ using Wide = unsigned __int128;
    std::chrono::nanoseconds const elapsed = std::chrono::steady_clock::now() - start;
    if (elapsed.count() <= 0)
        return 0;
    // The product needs 128 bits once size passes about 18 GB. For example, 104857600 bytes in
    // 500000000 ns give 209715200 bytes per second.
    return static_cast<uint64_t>(Wide{size} * std::nano::den / static_cast<uint64_t>(elapsed.count()));
}

uint64_t Measure(char const* path, uint64_t size, Direction direction)
{
    std::string const folder = TestFolder(StoredPath(ViewOf(path)));
    if (folder.empty() || size == 0)
        return 0;

    try {
        platform::File file = platform::File::createTemporary(folder, "xeb");
        std::vector<unsigned char> block = MakePattern(std::min(size, kBlockSize));

        auto start = std::chrono::steady_clock::now();
        // For 10 MiB the writes start at 0, 4 and 8 MiB, and the last is 2 MiB long.
        for (uint64_t position = 0; position < size; position += kBlockSize)
            file.write(block.data(), position, std::min(size - position, kBlockSize));
        // Comes before the clock is read, so that the write rate includes flushing and not just
        // filling the system's cache.
        file.sync();
        if (direction == Direction::kWrite)
            return RateSince(start, size);

        start = std::chrono::steady_clock::now();
        uint64_t total = 0;
        while (std::size_t const read = file.read(block.data(), total, block.size()))
            total += read;
        return total == size ? RateSince(start, size) : 0;
    } catch (std::system_error const&) {
        return 0;
    }
}

} // namespace

EDiskSpeedClass GetDiskSpeedClass(char const* path)
{
    static constinit std::mutex mutex;
    // Never destroyed, so calls during program exit still find it; std::less<> lets find compare
    // the char pointer without building a string.
    static auto& known = *new std::map<std::string, EDiskSpeedClass, std::less<>>;

    if (!path || !*path)
        return kDiskSpeed_Unknown;
    {
        std::lock_guard const lock(mutex);
        if (auto const found = known.find(path); found != known.end())
            return found->second;
    }
    // Runs unlocked, so a slow probe holds up no other caller. Two threads may probe the same
    // path; emplace keeps the first result. Unknown is remembered too.
    EDiskSpeedClass const probed = Probe(path);
    std::lock_guard const lock(mutex);
    known.emplace(path, probed);
    return probed;
}

EDiskSpeedClass ClassifyDiskSpeed(uint64_t bytesPerSecond)
{
    // The limits are exclusive: exactly 400 MiB per second is medium.
    if (bytesPerSecond > 2000 * kMiB)
        return kDiskSpeed_VeryFast;
    if (bytesPerSecond > 400 * kMiB)
        return kDiskSpeed_Fast;
    if (bytesPerSecond > 50 * kMiB)
        return kDiskSpeed_Medium;
    // kDiskSpeed_Slow comes only from a rate; Probe never returns it.
    return bytesPerSecond > 0 ? kDiskSpeed_Slow : kDiskSpeed_Unknown;
}

uint64_t MeasureDiskWriteSpeed(char const* path, uint64_t testSize)
{
    return Measure(path, testSize, Direction::kWrite);
}

// Writes the test file before reading it, so it needs as much free space as the write test.
uint64_t MeasureDiskReadSpeed(char const* path, uint64_t testSize)
{
    return Measure(path, testSize, Direction::kRead);
}

uint64_t GetAvailableWriteSpace(char const* path)
{
    return platform::availableSpace(StoredPath(ViewOf(path)).c_str());
}

} // namespace xeb
