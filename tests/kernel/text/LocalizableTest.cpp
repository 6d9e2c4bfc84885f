/*
 * Checks text conversion, collation and the sharing of converters between threads. The tests start
 * from the shared system object and clone it before they change a setting, so the system's own
 * encodings and locale stay as other tests expect them. The last test runs several threads at once
 * over common converters and compares the exclusive object each of them was given.
 */
#include "XEB/publ/Core/I_Localizable.h"

#include "XEB/publ/Core/I_Collator.h"
#include "XEB/publ/Core/I_Converter.h"
#include "XEB/publ/Core/I_Locale.h"
#include "XEB/publ/Core/Slots.h"
#include "XEB/publ/Util_classes/StringConversion.h"
#include "tests/XEB/support/Sibling.h"
#include "tests/support/Threads.h"

#include <barrier>
#include <set>
#include <vector>

namespace xeb {
namespace {

using namespace std::literals;

TEST(Localizable, CutsAtTheCapacityBetweenCharacters)
{
    auto const localizable = GetLocalizableSys_Shared();
    std::unique_ptr<I_Converter> const japanese(CreateConverter("Shift_JIS"));
    auto const toBytes = [&](char16_t const* text, int32_t capacity, I_Converter* converter = nullptr) {
        std::vector<char> target(capacity);
        return std::string(target.data(), localizable->FromUTF16(text, -1, target.data(), capacity, converter));
    };
    auto const toUnits = [&](char const* text, int32_t capacity) {
        std::vector<char16_t> target(capacity);
        return std::u16string(target.data(), localizable->ToUTF16(text, -1, target.data(), capacity));
    };

    // The index is the capacity in bytes. The characters take 1, 2, 4 and 1 bytes, so a capacity
    // of 2 still gives "a", 3 to 6 give "aé", 7 admits the emoji and 8 the whole text.
    char const* const byCapacity[] = {"", "a", "a", "aé", "aé", "aé", "aé", "aé😀", "aé😀z", "aé😀z"};
    for (int32_t capacity = 0; capacity < std::ssize(byCapacity); ++capacity)
        EXPECT_EQ(toBytes(u"aé😀z", capacity), byCapacity[capacity]);
    // Each of these characters takes two bytes in Shift_JIS, so the third byte stays unused rather
    // than hold half of one.
    EXPECT_EQ(toBytes(u"日本", 3, japanese.get()), "\x93\xFA");

    // The emoji is a surrogate pair: after é one unit is left of two, and the pair is not split.
    EXPECT_EQ(toUnits("é😀z", 2), u"é");
    EXPECT_EQ(toUnits("é😀z", 3), u"é😀");
}

TEST(Localizable, ACloneHasItsOwnEncodings)
{
    auto const system = GetLocalizableSys_Shared();
    EXPECT_EQ(StFromUTF16(u"a", 1, system->get_StorageConverter()).view(), "a\0"sv);

    auto const clone = system->Clone();
    clone->put_StorageEncoding("ISO-8859-1");
    clone->put_IOEncoding("");
    // A refused name leaves the encoding set before it in place.
    EXPECT_THROW(clone->put_StorageEncoding("no such encoding"), xInvalidCharSetError);

    EXPECT_EQ(clone->get_StorageEncoding(), "ISO-8859-1");
    EXPECT_EQ(StFromUTF16(u"é", 1, clone->get_StorageConverter()).view(), "\xE9");
    EXPECT_EQ(clone->get_IOConverter(), nullptr);
    EXPECT_EQ(system->get_StorageEncoding(), "UTF-16");
    EXPECT_EQ(system->get_IOEncoding(), "UTF-8");
}

TEST(Collator, FollowsItsLocaleAndSettings)
{
    EXPECT_LT(pwu_strcoll_ss("a", "B", nullptr), 0);
    // A length of -1 means that the text runs to its terminating null.
    EXPECT_LT(pwu_strcoll_uu(u"ä", -1, u"z", 1, nullptr), 0);
    EXPECT_LT(pwu_strcoll_uu(nullptr, 0, u"a", 1, nullptr), 0);

    auto const swedish = GetLocalizableSys_Shared()->Clone();
    swedish->put_Locale(CreateLocale("sv_SE"));
    I_Collator* const collator = swedish->get_Collator();
    EXPECT_STREQ(swedish->get_Locale()->get_Name(), "sv_SE");
    // Swedish sorts ä after z, while the default collator above puts it before.
    EXPECT_GT(pwu_strcoll_ss("ä", "z", collator), 0);
    EXPECT_NE(pwu_strcoll_ss("a", "A", collator), 0);

    // Primary strength compares base letters only, so case no longer counts. The clone made next
    // shows that settings are copied with the collator.
    collator->put_Attribute(EColAttribute::kStrength, UColAttributeValue::kPrimary);
    EXPECT_EQ(pwu_strcoll_ss("a", "A", swedish->Clone()->get_Collator()), 0);
    EXPECT_THROW(collator->put_Attribute(EColAttribute::kStrength, UColAttributeValue::kOn), xValueError);
    EXPECT_EQ(collator->get_Attribute(EColAttribute::kStrength), UColAttributeValue::kPrimary);
}

TEST(Localizable, ThreadsShareConvertersButNotTheExclusiveOne)
{
    constexpr int kThreads = 4;
    std::unique_ptr<I_Converter> const stateful(CreateConverter("ISO-2022-JP"));
    std::vector<I_Localizable*> exclusive(kThreads);
    // No thread goes on before all four have their exclusive object, so the four are in use
    // together and their addresses can be compared.
    std::barrier allHaveOne(kThreads);

    test::run_together(kThreads, [&](int thread) {
        exclusive[thread] = GetLocalizableSys_Exclusive().get();
        allHaveOne.arrive_and_wait();

        // The number makes each thread's text its own, so bytes mixed up between threads would
        // show as a difference.
        String const text = String(u"日本 ") << thread;
        for (int i = 0; i < 500; ++i) {
            for (I_Converter* const converter : {GetConverter_UTF8(), stateful.get()}) {
                StFromUTF16 const bytes(text, converter);
                ASSERT_EQ(String(bytes.c_str(), bytes.length(), converter), text);
            }
            ASSERT_STREQ(String::sEmpty().getBufferA(), "");
        }
        EXPECT_EQ(GetLocalizableSys_Exclusive(), exclusive[thread]);
    });
    EXPECT_EQ(std::ssize(std::set(exclusive.begin(), exclusive.end())), kThreads);
}

} // namespace
} // namespace xeb
