#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <functional>

/// Splitting large jobs over the process's thread pool. Callers decide from their own thresholds
/// whether a job is large enough. On a worker of a pool everything here runs on the calling thread,
/// since a worker that waited for other workers could wait for ever.
namespace xeb {

/// Whether `gpThreadPool` is set.
WSHARED_API bool HasThreadPool();

/// Calls `work(begin, end)` for each chunk of [0, `count`); all but the last hold `chunkSize` (> 0)
/// items. With a pool every chunk is queued on it, a single one too, and they run side by side;
/// without one they run in order on this thread. The pool slot is read again for each chunk: a pool
/// that goes away meanwhile throws `xInternalError`. No chunk is running any more when this returns
/// or passes on the first chunk's exception.
WSHARED_API void RunInChunks(uint64_t count, uint64_t chunkSize,
                             std::function<void(uint64_t begin, uint64_t end)> const& work);

/// `memcpy` on the pool for 10,000,000 bytes or more, `memset` on the pool for more than
/// 10,000,000 bytes, when there is a pool; on this thread otherwise.
WSHARED_API void CopyBytes(void* target, void const* source, uint64_t count);
WSHARED_API void FillBytes(void* target, int value, uint64_t count);

namespace details {

/// The bytes that one worker copies or fills at a time.
inline constexpr uint64_t kMemoryChunkSize = 10'000'000;

/// `memcpy` and `memset` in chunks of `kMemoryChunkSize` on the pool, whatever the count: without a
/// pool they throw `xInternalError`, unless `count` is 0.
WSHARED_API void memcpy_mt(void* target, void const* source, uint64_t count);
WSHARED_API void memset_mt(void* target, int value, uint64_t count);

} // namespace details
} // namespace xeb
