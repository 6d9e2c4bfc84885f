/*
 * Cuts a range into chunks and runs them on the thread pool or, failing that, in order on the
 * calling thread. RunInChunks does the splitting, and the copy and fill functions give it byte
 * ranges. PendingChunks holds the futures, so that the caller's stack outlives the queued work.
 */
#include "XEB/publ/Threads/Parallel.h"

#include "XEB/publ/Threads/ThreadPool.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace xeb {
namespace {

/// The queued chunks refer to the caller's stack, so they are waited for on every way out.
struct PendingChunks {
    std::vector<std::future<void>> futures;

    ~PendingChunks()
    {
        for (auto const& future : futures) {
            // A future whose result was already fetched is no longer valid and must not be waited
            // on.
            if (future.valid())
                future.wait();
        }
    }
};

} // namespace

bool HasThreadPool()
{
    return gpThreadPool != nullptr;
}

void RunInChunks(uint64_t count, uint64_t chunkSize, std::function<void(uint64_t, uint64_t)> const& work)
{
    bool const onPool = HasThreadPool() && !ThreadPool::IsWorkerThread();

    PendingChunks pending;
    // Space reserved up front keeps push_back from failing after a chunk is queued, which would
    // lose its future. 25,000,000 items in chunks of 10,000,000 reserve 3 places.
    if (onPool)
        pending.futures.reserve(count / chunkSize + 1);
    for (uint64_t begin = 0; begin < count;) {
        // Taking the minimum with what is left avoids overflow near the top of the range; those
        // 25,000,000 items end at 10,000,000, 20,000,000 and 25,000,000.
        uint64_t const end = begin + std::min(chunkSize, count - begin);
        if (onPool)
            pending.futures.push_back(wasync(std::cref(work), begin, end));
        else
            work(begin, end);
        begin = end;
    }
    // Fetched in chunk order, so the earliest failing chunk's exception gets out; the destructor
    // then waits for the rest.
    for (auto& future : pending.futures)
        future.get();
}

namespace {

void CopyChunks(void* target, void const* source, uint64_t count)
{
    RunInChunks(count, details::kMemoryChunkSize, [&](uint64_t begin, uint64_t end) {
        std::memcpy(static_cast<char*>(target) + begin, static_cast<char const*>(source) + begin, end - begin);
    });
}

void FillChunks(void* target, int value, uint64_t count)
{
    RunInChunks(count, details::kMemoryChunkSize, [&](uint64_t begin, uint64_t end) {
        std::memset(static_cast<char*>(target) + begin, value, end - begin);
    });
}

} // namespace

void CopyBytes(void* target, void const* source, uint64_t count)
{
    if (count >= details::kMemoryChunkSize && HasThreadPool())
        CopyChunks(target, source, count);
    else if (count != 0)
        std::memcpy(target, source, count);
}

void FillBytes(void* target, int value, uint64_t count)
{
    if (count > details::kMemoryChunkSize && HasThreadPool())
        FillChunks(target, value, count);
    else if (count != 0)
        std::memset(target, value, count);
}

void details::memcpy_mt(void* target, void const* source, uint64_t count)
{
    // Checked here because RunInChunks would otherwise quietly do the work on this thread.
    if (count != 0)
        RequireThreadPool();
    CopyChunks(target, source, count);
}

void details::memset_mt(void* target, int value, uint64_t count)
{
    if (count != 0)
        RequireThreadPool();
    FillChunks(target, value, count);
}

} // namespace xeb
