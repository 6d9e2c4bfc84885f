#pragma once

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Storage/I_Disk_Location.h"

#include <optional>

namespace xeb {

/// The one kind of disk location. A copy or clone forgets what `put_IsDirectory` said, and an
/// assignment keeps what the target was told.
class WSHARED_API Location : public RefCounted<I_Disk_Location> {
public:
    /// No path, or a null one, makes an undefined location.
    Location() = default;
    explicit Location(String const* path);
    explicit Location(char16_t const* path);

    Location(Location const& other);
    Location& operator=(Location const& other);

    smart_ptr<I_Location> Clone() const override;
    String const& get_Path() const override;
    void put_Path(String const& path) override;
    void put_Path(char16_t const* path) override;
    bool get_IsUndefined() const override;
    smart_ptr<I_Location> get_ChildLocation(String const& name) const override;
    smart_ptr<I_Location> get_ChildLocation(char16_t const* name) const override;
    smart_ptr<I_Location> get_ChildLocation(char const* name) const override;
    smart_ptr<I_Location> get_ParentDirectory() const override;

    String const& get_FileName() const override;
    bool get_IsDirectory() const override;
    void put_IsDirectory(bool isDirectory) override;
    bool get_Exists() const override;

    /// Makes the running program's folder the application location.
    static void MakeNewAppLocation();

private:
    std::optional<String> m_path;
    /// Filled when it is first asked for.
    mutable std::optional<String> m_fileName;
    /// Empty while the disk decides.
    std::optional<bool> m_isDirectory;
};

} // namespace xeb
