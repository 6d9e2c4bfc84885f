#pragma once

#include "XEB/publ/Storage/I_Disk_Location.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace xeb {

/// Walks the entries of a folder in the system's order, "." and ".." included.
/// A copy shares the folder and starts a walk of its own.
class WSHARED_API Directory {
public:
    explicit Directory(smart_ptr<I_Disk_Location> folder);
    Directory(Directory const& other);
    Directory& operator=(Directory const& other);

    /// Null at the end, and for a folder that cannot be read. The first call reads the folder.
    smart_ptr<I_Disk_Location> NextItem();

    /// Makes the next `NextItem` start again.
    void StopIteration();

private:
    smart_ptr<I_Disk_Location> m_folder;
    std::optional<std::vector<std::string>> m_names;
    std::size_t m_next = 0;
};

} // namespace xeb
