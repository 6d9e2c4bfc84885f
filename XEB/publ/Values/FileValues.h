#pragma once

#include "XEB/publ/Values/I_Value.h"

namespace xeb {

class I_Disk_Location;

/// The bytes of a whole file as a FIXEDBINARY, a VARBINARY or a PICTURE value of exactly their size, which `size`
/// receives. They throw `xOSFileError` for a file that does not open or opens only for reading, and `xFeatureError` for
/// one of 4 GiB or more; the file is never left open.
WSHARED_API smart_ptr<I_Value> Binary_FromFile_ToValue(smart_ptr<I_Disk_Location> const& location, uint64_t& size);
WSHARED_API smart_ptr<I_Value> Varbinary_FromFile_ToValue(smart_ptr<I_Disk_Location> const& location, uint64_t& size);
WSHARED_API smart_ptr<I_Value> Picture_FromFile_ToValue(smart_ptr<I_Disk_Location> const& location, uint64_t& size);

/// The same bytes as a hexadecimal dump, 16 to a line.
WSHARED_API String Binary_FromFile_ToString(smart_ptr<I_Disk_Location> const& location);

} // namespace xeb
