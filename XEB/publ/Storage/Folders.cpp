#include "XEB/publ/Storage/Folders.h"

#include "platform/FileSystem.h"

namespace xeb {

smart_ptr<I_Location> CreateFolder(smart_ptr<I_Location> parent, char16_t const* name)
{
    if (!parent)
        return nullptr;
    smart_ptr<I_Location> child = parent->get_ChildLocation(name);
    if (child)
        platform::makeFolder(child->get_Path().getBufferUtf8());
    return child;
}

smart_ptr<I_Location> CreateFolder(smart_ptr<I_Location> parent, char const* name)
{
    return CreateFolder(parent, String(name).c_str());
}

smart_ptr<I_Location> PrepareFolder(smart_ptr<I_Location> parent, char16_t const* name)
{
    return CreateFolder(parent, name);
}

smart_ptr<I_Location> PrepareFolder(smart_ptr<I_Location> parent, char const* name)
{
    return CreateFolder(parent, name);
}

smart_ptr<I_Disk_Location> PrepareAppRelativeFolderLocation(smart_ptr<I_Disk_Location> folder)
{
    if (!folder || folder->get_Exists())
        return folder;
    String name = folder->get_FileName();
    name += u'/';
    return query_interface<I_Disk_Location>(CreateFolder(I_Disk_Location::GetAppLocation(), name.c_str()));
}

} // namespace xeb
