#pragma once

namespace kernel::sqlite {

/// Makes this the kernel that `CreateLocalSQLDatabase` calls.
void StartDatabases();

} // namespace kernel::sqlite
