#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <functional>

/// Splitting large jobs over the process's thread pool. On a worker of a pool everything here
/// runs on the calling thread, since a worker that waited for other workers could wait for ever.
namespace xeb {

/// Whether `gpThreadPool` is set.
WSHARED_API bool HasThreadPool();

/// Calls `work(begin, end)` for each chunk of [0, `count`); all but the last hold `chunkSize` (> 0)
/// items. The chunks run side by side on the pool, or in order on this thread when there is no
/// pool. No chunk is running any more when this returns or passes on the first chunk's exception.
WSHARED_API void RunInChunks(uint64_t count, uint64_t chunkSize,
                             std::function<void(uint64_t begin, uint64_t end)> const& work);

/// `memcpy` and `memset` that share a large block among the pool's workers, if there is a pool.
WSHARED_API void CopyBytes(void* target, void const* source, uint64_t count);
WSHARED_API void FillBytes(void* target, int value, uint64_t count);

namespace details {

/// The bytes that one worker copies or fills at a time.
inline constexpr uint64_t kMemoryChunkSize = 10'000'000;

/// `CopyBytes` and `FillBytes` for callers that count on the pool: without one they throw
/// `xInternalError`, unless `count` is 0.
WSHARED_API void memcpy_mt(void* target, void const* source, uint64_t count);
WSHARED_API void memset_mt(void* target, int value, uint64_t count);

} // namespace details
} // namespace xeb
