/*
 * Keeps a path as text with "/" as its separator and derives file names, children and parents from
 * that text. Whether the path is a folder comes from put_IsDirectory if that was called, and
 * otherwise from the disk at each question. put_Path, put_IsDirectory and assignment drop the
 * cached file name, which get_FileName works out again on demand.
 */
#include "XEB/publ/Storage/Location.h"

#include "platform/FileSystem.h"

#include <string_view>
#include <utility>

namespace xeb {
namespace {

constexpr char16_t kSeparator = u'/';

/// An empty path stays empty: a separator would turn it into the root.
void EndWithSeparator(String& path)
{
    if (!path.isEmpty() && !path.view().ends_with(kSeparator))
        path += kSeparator;
}

/// The length of the part up to and including the last separator.
std::size_t FolderLength(std::u16string_view path)
{
    // "a/b.txt" gives 2, "b.txt" gives 0 and "a/b/" gives 4, so the file name of a folder's path
    // is empty.
    std::size_t const separator = path.rfind(kSeparator);
    return separator == std::u16string_view::npos ? 0 : separator + 1;
}

} // namespace

Location::Location(String const* path)
{
    if (path)
        Location::put_Path(*path);
}

Location::Location(char16_t const* path)
{
    if (path)
        Location::put_Path(path);
}

Location::Location(Location const& other) : RefCounted(other), m_path(other.m_path) {}

Location& Location::operator=(Location const& other)
{
    m_path = other.m_path;
    m_fileName.reset();
    return *this;
}

smart_ptr<I_Location> Location::Clone() const
{
    return make_smart<Location>(*this);
}

String const& Location::get_Path() const
{
    return m_path ? *m_path : String::sEmpty();
}

void Location::put_Path(String const& path)
{
    String stored = path;
    // Each search resumes where the last "\" was replaced, so the text is walked once.
    for (int index = stored.find(u'\\', 0); index >= 0; index = stored.find(u'\\', index))
        stored.setCharAt(index, kSeparator);

    m_path = std::move(stored);
    m_fileName.reset();
    // This comes after m_path is set, because get_IsDirectory asks the disk about the stored path.
    if (get_IsDirectory())
        EndWithSeparator(*m_path);
}

void Location::put_Path(char16_t const* path)
{
    put_Path(String(path));
}

bool Location::get_IsUndefined() const
{
    return !m_path;
}

smart_ptr<I_Location> Location::get_ChildLocation(String const& name) const
{
    return get_ChildLocation(name.c_str());
}

smart_ptr<I_Location> Location::get_ChildLocation(char16_t const* name) const
{
    if (!m_path)
        return nullptr;
    String path = *m_path;
    EndWithSeparator(path);
    path += name;
    // The constructor runs put_Path, which turns a "\" in the name into "/" and adds a final "/"
    // if the child is a folder on disk.
    return make_smart<Location>(&path);
}

smart_ptr<I_Location> Location::get_ChildLocation(char const* name) const
{
    return get_ChildLocation(String(name));
}

smart_ptr<I_Location> Location::get_ParentDirectory() const
{
    auto parent = make_smart<Location>();
    if (m_path) {
        std::u16string_view path = m_path->view();
        // Without this step "a/b/" would be its own parent; with it, "a/b" remains and gives "a/".
        if (path.ends_with(kSeparator))
            path.remove_suffix(1);
        // Marking the folder first spares put_Path the question to the disk.
        parent->put_IsDirectory(true);
        parent->put_Path(String(path.substr(0, FolderLength(path))));
    }
    return parent;
}

String const& Location::get_FileName() const
{
    if (!m_fileName) {
        std::u16string_view const path = get_Path().view();
        m_fileName.emplace(path.substr(FolderLength(path)));
    }
    return *m_fileName;
}

bool Location::get_IsDirectory() const
{
    if (!m_path)
        return false;
    return m_isDirectory ? *m_isDirectory : platform::isFolder(m_path->getBufferUtf8());
}

void Location::put_IsDirectory(bool isDirectory)
{
    m_isDirectory = isDirectory;
    if (!m_path)
        return;
    // A lone "/" keeps its separator, since the root would otherwise become an empty path.
    if (isDirectory)
        EndWithSeparator(*m_path);
    else if (m_path->length() > 1 && m_path->view().ends_with(kSeparator))
        m_path->truncate(m_path->length() - 1);
    m_fileName.reset();
}

bool Location::get_Exists() const
{
    return m_path && platform::pathExists(m_path->getBufferUtf8());
}

void Location::MakeNewAppLocation()
{
    SetAppLocation(CreateRawLocation(platform::programFolder().c_str()));
}

} // namespace xeb
