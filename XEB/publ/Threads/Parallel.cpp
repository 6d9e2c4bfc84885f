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
    ThreadPool* const pool = count > chunkSize && !ThreadPool::IsWorkerThread() ? gpThreadPool : nullptr;

    PendingChunks pending;
    if (pool)
        pending.futures.reserve(count / chunkSize + 1);
    for (uint64_t begin = 0; begin < count;) {
        uint64_t const end = begin + std::min(chunkSize, count - begin);
        if (pool)
            pending.futures.push_back(pool->push(std::cref(work), begin, end));
        else
            work(begin, end);
        begin = end;
    }
    for (auto& future : pending.futures)
        future.get();
}

void CopyBytes(void* target, void const* source, uint64_t count)
{
    auto const copy = [&](uint64_t begin, uint64_t end) {
        std::memcpy(static_cast<char*>(target) + begin, static_cast<char const*>(source) + begin, end - begin);
    };
    if (count > details::kMemoryChunkSize)
        RunInChunks(count, details::kMemoryChunkSize, copy);
    else if (count != 0)
        copy(0, count);
}

void FillBytes(void* target, int value, uint64_t count)
{
    auto const fill = [&](uint64_t begin, uint64_t end) {
        std::memset(static_cast<char*>(target) + begin, value, end - begin);
    };
    if (count > details::kMemoryChunkSize)
        RunInChunks(count, details::kMemoryChunkSize, fill);
    else if (count != 0)
        fill(0, count);
}

void details::memcpy_mt(void* target, void const* source, uint64_t count)
{
    if (count != 0)
        RequireThreadPool();
    CopyBytes(target, source, count);
}

void details::memset_mt(void* target, int value, uint64_t count)
{
    if (count != 0)
        RequireThreadPool();
    FillBytes(target, value, count);
}

} // namespace xeb
