#pragma once

namespace xeb::wsql {

/// Where the records of a cursor are kept.
enum class ECursorLocation { kClient = 1, kServer, kServerBulk };

/// What a cursor may do to its records: only `kReadWrite` lets it change them.
enum class ELockType { kNoLocks = 1, kReadOnly, kReadWrite };

/// How the caller means to move through a cursor.
enum class ECursorDirection { kForwardOnly = 1, kRandom };

} // namespace xeb::wsql
