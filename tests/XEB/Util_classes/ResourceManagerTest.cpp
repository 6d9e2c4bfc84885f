/*
 * Checks the file extensions kept by a shared manager: a dot is added when missing, long text is
 * cut, and null or empty text restores the default.
 */
#include "XEB/publ/Util_classes/ResourceManager.h"
#include "tests/XEB/support/Sibling.h"

namespace {

using namespace xeb;

TEST(ResourceManager, StartsEmptyAndStoresDottedTerminatedExtensions)
{
    // Drops the shared instance before fetching it, so values left by other tests cannot show.
    Singleton<ResourceManager>::CleanUp();
    ResourceManager& manager = *ResourceManager::get_ResourceManager();
    EXPECT_EQ(String(manager.get_DescriptionExt()), "");

    std::u16string const tooLong(40, u'x');
    // The stored form holds at most 32 units, dot included.
    std::u16string const cut = u'.' + tooLong.substr(0, 31);
    struct Case {
        char16_t const* given;
        char16_t const* stored;
    };
    // Row order matters: the third row passes the manager's own pointer, expected to show the .d
    // stored by the second.
    for (auto [given, stored] : {Case{u"db", u".db"},
                                 {u".d", u".d"},
                                 {manager.get_MainDataFileExt(), u".d"},
                                 {tooLong.c_str(), cut.c_str()},
                                 {cut.c_str(), cut.c_str()},
                                 {u"", u".dat"}}) {
        manager.put_MainDataFileExt(given);
        EXPECT_EQ(String(manager.get_MainDataFileExt()), stored);
    }

    manager.put_DescriptionExt(nullptr);
    manager.put_IndexDataFileExt(nullptr);
    manager.put_BlobsDataFileExt(nullptr);
    manager.put_TmpDataFileExt(nullptr);
    EXPECT_EQ(String(manager.get_DescriptionExt()), ".wdb");
    EXPECT_EQ(String(manager.get_IndexDataFileExt()), ".ind");
    EXPECT_EQ(String(manager.get_BlobsDataFileExt()), ".blb");
    EXPECT_EQ(String(manager.get_TmpDataFileExt()), ".tmp");
}

} // namespace
