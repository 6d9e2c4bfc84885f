/*
 * Checks what small record classes own and what their copies leave behind. A plugin's copy takes
 * over neither the back reference nor the finalizer duty, a result's copy keeps its counters but
 * not its lists, and a key's copy has its own bytes.
 */
#include "XEB/publ/Util_classes/DumpResult.h"
#include "XEB/publ/Util_classes/EncryptionKey.h"
#include "XEB/publ/Util_classes/ImportResult.h"
#include "tests/XEB/support/Sibling.h"

#include <stdexcept>

namespace {

using namespace xeb;

TEST(ForeignPlugin, OnlyTheOriginalDetachesAndFinalizesItsWrapper)
{
    int finalized = 0;
    auto original = make_smart<ForeignPlugin>();
    void* wrapper = original.get();
    // The plugin stores the address of this pointer and nulls it on destruction.
    original->put_BackRef(&wrapper);
    original->put_Xtra(&finalized);
    original->put_Finalize([](I_ForeignPlugin* dying) {
        ++*static_cast<int*>(dying->get_Xtra());
        // The exception must not leave the destructor; the test goes on after reset to show that.
        throw std::runtime_error("dropped");
    });

    {
        // Copying, assigning both ways and destroying the copy must leave the original's duties
        // intact.
        ForeignPlugin copy(*original);
        copy = *original;
        *original = copy;
    }
    EXPECT_NE(wrapper, nullptr);
    EXPECT_EQ(finalized, 0);

    original.reset();
    EXPECT_EQ(wrapper, nullptr);
    EXPECT_EQ(finalized, 1);
}

TEST(ResultRecords, HaveTheListsThatTheirOptionsName)
{
    // Options are bits: 1 asks for warnings and 4 for outputs, so 5 creates both. Storing a list
    // sets its bit in turn.
    EXPECT_TRUE(DumpResult(5).get_Outputs());
    EXPECT_TRUE(ImportResult(1).get_Warnings());
    EXPECT_FALSE(ImportResult(1).get_Outputs());

    DumpResult result;
    EXPECT_FALSE(result.get_Warnings());
    result.put_Outputs(make_smart<ArrayOfStrings>());
    EXPECT_EQ(result.get_Options(), 4);
    result.put_Warnings(make_smart<ArrayOfStrings>());
    EXPECT_EQ(result.get_Options(), 5);
}

TEST(ResultRecords, ACopyKeepsOnlyTheCounters)
{
    DumpResult result(5);
    result.put_SuccessfulCount(3);
    result.put_FailedCount(4);

    DumpResult const copy(result);
    EXPECT_EQ(copy.get_SuccessfulCount(), 3U);
    EXPECT_EQ(copy.get_FailedCount(), 4U);
    EXPECT_EQ(copy.get_Options(), 0);
    EXPECT_FALSE(copy.get_Warnings());
}

TEST(EncryptionKey, OwnsItsBytesAndShowsEachAsOneUnit)
{
    // The length is explicit because the key contains a NUL.
    smart_ptr<EncryptionKey> const key = MakeNewEncryptionKey("\xFF\0k", 3);
    EncryptionKey const copy(*key);
    EXPECT_NE(copy.Key(), key->Key());
    EXPECT_EQ(copy.ToString().view(), std::u16string_view(u"\u00FF\0k", 3));

    EncryptionKey const empty("", 0);
    EXPECT_EQ(empty.Key(), nullptr);
    EXPECT_EQ(empty.ToString(), "");
}

} // namespace
