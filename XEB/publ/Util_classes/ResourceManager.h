#pragma once

#include "XEB/publ/Threads/Thread_Mutex_Win.h"
#include "XEB/publ/Util_classes/Singleton.h"
#include "platform/Export.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace xeb {

/// The file-name extensions of the five files that make up a database. All start empty.
///
/// A `put_` adds a missing leading dot and cuts the result to `mExtSize` units; a null or empty
/// text stores the default. A `get_` returns the manager's own buffer, which a later `put_` changes.
class WSHARED_API ResourceManager : public SingletonEternal<ResourceManager> {
public:
    static constexpr std::size_t mExtSize = 32;

    static ResourceManager* get_ResourceManager();

    char16_t const* get_DescriptionExt() const { return Read(m_description); }
    char16_t const* get_MainDataFileExt() const { return Read(m_mainData); }
    char16_t const* get_IndexDataFileExt() const { return Read(m_indexData); }
    char16_t const* get_BlobsDataFileExt() const { return Read(m_blobsData); }
    char16_t const* get_TmpDataFileExt() const { return Read(m_tmpData); }

    void put_DescriptionExt(char16_t const* text) { Store(m_description, text, u".wdb"); }
    void put_MainDataFileExt(char16_t const* text) { Store(m_mainData, text, u".dat"); }
    void put_IndexDataFileExt(char16_t const* text) { Store(m_indexData, text, u".ind"); }
    void put_BlobsDataFileExt(char16_t const* text) { Store(m_blobsData, text, u".blb"); }
    void put_TmpDataFileExt(char16_t const* text) { Store(m_tmpData, text, u".tmp"); }

private:
    friend class Singleton<ResourceManager>;
    using Extension = std::array<char16_t, mExtSize + 1>;

    ResourceManager() = default;

    char16_t const* Read(Extension const& extension) const;
    void Store(Extension& extension, char16_t const* text, std::u16string_view fallback);

    mutable Thread_Mutex_Win m_lock;
    Extension m_description{};
    Extension m_mainData{};
    Extension m_indexData{};
    Extension m_blobsData{};
    Extension m_tmpData{};
};

} // namespace xeb
