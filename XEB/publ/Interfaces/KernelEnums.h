#pragma once

#include <cstdint>

// The options and kinds of the kernel's schema objects. Scripts and stored schemas know the numbers.

namespace xeb {

/// What deleting a record does to the records that point at it.
enum class EOnDeletion { kSetNull = 1, kCascade, kRestrict, kDefault };

/// The side from which a link of a table with itself is followed. Other links ignore it.
enum class ERecursionDirection { kFromParentToChild, kFromChildToParent };

/// What a caller means to do with the value of a field that it takes for writing.
enum class EValueAccess { kUndefined, kForAdd, kForUpdate };

/// How much a diagnosis reports.
enum class EVerboseLevel { kNone, kLow, kNormal, kHigh, kVeryHigh };

/// What a dump holds.
enum class EDumpData { kStructureOnly = 1, kStructureAndRecords, kRecordsOnly };

/// The system whose line ends a dump has.
enum class OS_Type { kDefault, kMac, kWindows, kUnix };

/// Who owns a key-value, and whether its keys have a structure.
enum class EKeyValueKind { kUnknown, kDefault, kWithKey, kForTables, kForTable, kForLink };

/// How an index is organised.
enum class EIndexType { kDefault, kTree, kHashed };

/// How the pairs of a binary link are stored.
enum class ELinkStorageKind { kDefault, kOrdered };

/// The formats of a dump.
struct DumpType {
    static constexpr uint8_t kSQL = 1;
    static constexpr uint8_t kXML = 2;
};

/// The bits of `I_Table::CreateField`'s flags.
struct FieldFlags {
    static constexpr uint16_t kNone = 0;
    static constexpr uint16_t kNullable = 1;
    static constexpr uint16_t kIndexed = 2;
    static constexpr uint16_t kUnique = 4;
};

/// The bits of `CreateKeyValue`'s options.
struct KeyValueOptions {
    static constexpr uint64_t kNone = 0;
    static constexpr uint64_t kCompressed = 2;
    static constexpr uint64_t kTemporary = 4;
    static constexpr uint64_t kRAM = 8;
};

/// The structure that `I_Database::CreateTable` gives an ordinary table.
inline constexpr uint32_t kDefaultTableStructure = 1;

} // namespace xeb
