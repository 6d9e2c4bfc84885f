/*
 * Reads all names of a folder at the first NextItem and then hands out one child location per
 * call.
 */
#include "XEB/publ/Storage/Directory.h"

#include "platform/FileSystem.h"

#include <utility>

namespace xeb {

Directory::Directory(smart_ptr<I_Disk_Location> folder) : m_folder(std::move(folder)) {}

Directory::Directory(Directory const& other) : m_folder(other.m_folder) {}

Directory& Directory::operator=(Directory const& other)
{
    // Without this test, self-assignment would restart the walk.
    if (this != &other) {
        m_folder = other.m_folder;
        StopIteration();
    }
    return *this;
}

smart_ptr<I_Disk_Location> Directory::NextItem()
{
    if (!m_folder)
        return nullptr;
    // The list is read once per walk, so an entry that appears later stays unseen until
    // StopIteration drops the names.
    if (!m_names)
        m_names = platform::listFolder(m_folder->get_Path().getBufferUtf8());
    if (m_next == m_names->size())
        return nullptr;
    return query_interface<I_Disk_Location>(m_folder->get_ChildLocation((*m_names)[m_next++].c_str()));
}

void Directory::StopIteration()
{
    m_names.reset();
    m_next = 0;
}

} // namespace xeb
