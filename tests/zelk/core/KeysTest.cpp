/*
 * Checks that a key is fixed by its kind and its text: keys declared on classes, keys built from
 * text at run time and keys made on another thread must agree in their ids. The first two cases
 * compare declared keys with ones built from the same text, and the last one stresses the lookup
 * with many names that are easily confused.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/classes/Class.h"
#include "zelk/core/Error.h"
#include "zelk/modules/Module.h"
#include "zelk/objects/object_value_instance.h"

#include <set>
#include <thread>

using namespace zelk;

TEST(Keys, ADeclaredKeyIsTheInternedKeyOfItsText)
{
    EXPECT_EQ(String::$$isView.name(), "isView");
    EXPECT_EQ(String::$arg.id(), meta_method_untyped("arg").id());
    EXPECT_EQ(Error::$_message.name(), "_message");
    // Data and length are read together, so the comparison does not count on a terminator after
    // the text.
    EXPECT_EQ(std::string_view(Error::$_message.dataUtf8(), Error::$_message.lengthUtf8()), "_message");

    // One text gives one key of each kind, whatever form the text has, and different keys for different kinds.
    EXPECT_EQ(meta_method_untyped("size"), meta_method_untyped(String(u"size")));
    // The kind is part of a key's identity: a field and a method of one name have different ids.
    EXPECT_NE(meta_field_untyped("size").id(), meta_method_untyped("size").id());
    EXPECT_EQ(meta_property_untyped("").name(), "");
}

TEST(Keys, TheProtocolKeysAreDeclaredOnAnyAndTheClassesDescribeTheirMembersByThem)
{
    // Taking key() brings the declared keys to one type, which a braced list of pairs needs.
    for (auto const& [key, text] : {std::pair{Any::$__add__.key(), "__add__"},
                                    {Any::$__compare__.key(), "__compare__"},
                                    {Any::$__display__.key(), "__display__"},
                                    {Any::$__freeze__.key(), "__freeze__"},
                                    {Any::$__init__.key(), "__init__"},
                                    {Any::$__insertMethod__.key(), "__insertMethod__"},
                                    {Any::$__insertProperty__.key(), "__insertProperty__"},
                                    {Any::$__isSame__.key(), "__isSame__"},
                                    {Any::$__method__.key(), "__method__"},
                                    {Any::$__mul__.key(), "__mul__"},
                                    {Any::$__ownMethod__.key(), "__ownMethod__"},
                                    {Any::$__ownMethods__.key(), "__ownMethods__"},
                                    {Any::$__removeMethod__.key(), "__removeMethod__"},
                                    {Any::$__sub__.key(), "__sub__"},
                                    {Any::$__tryConvertTo__.key(), "__tryConvertTo__"},
                                    {Any::$__tryFrom__.key(), "__tryFrom__"}}) {
        EXPECT_EQ(key.name(), text);
        EXPECT_EQ(key, meta_method_untyped(text)) << text;
    }
    EXPECT_EQ(Any::$$__class__.key(), meta_property_untyped("__class__"));
    EXPECT_EQ(internal::$$inlined.name(), "@inlined");
    // The lookups use the declared keys themselves, so they succeed only if the classes registered
    // these methods under the same keys.
    EXPECT_TRUE(Module::getClass().definedMethod(Any::$__insertProperty__).has_value());
    EXPECT_TRUE(String::getClass().definedMethod(Any::$__init__).has_value());
    EXPECT_TRUE(String::getClass().definedMethod(Any::$__compare__).has_value());
}

TEST(Keys, NamesThatLookAlikeKeepTheirOwnKeysOnEveryThread)
{
    // Of one length, with the same ends and middle, and more of them than a thread keeps at hand.
    std::vector<std::string> names;
    // Gives 26 names from xamay to xzmzy, which differ only in their second and fourth characters.
    for (char letter = 'a'; letter <= 'z'; ++letter)
        names.push_back(std::string{'x', letter, 'm', letter, 'y'});
    auto const keys = [&] {
        std::vector<uint64_t> ids;
        // The second pass asks for each name again after all the others have gone by, and its ids
        // are the ones returned.
        for (int pass = 0; pass < 2; ++pass) {
            ids.clear();
            for (std::string const& name : names) {
                meta_method_untyped const key(name);
                EXPECT_EQ(key.name(), name);
                ids.push_back(key.id());
            }
        }
        return ids;
    };

    std::vector<uint64_t> const here = keys();
    // A set drops duplicates, so equal sizes mean that no two names share an id.
    EXPECT_EQ(std::set<uint64_t>(here.begin(), here.end()).size(), names.size());
    std::vector<uint64_t> there;
    // A new thread starts with no keys at hand, so equal ids show that they hold across threads
    // and are not counted per thread.
    std::thread([&] { there = keys(); }).join();
    EXPECT_EQ(there, here);
    EXPECT_NE(meta_field_untyped(names.front()).id(), here.front());
}
