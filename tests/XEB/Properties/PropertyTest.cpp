/*
 * Exercises typed properties, the containers that keep them in order and find them by name, the
 * collection property that wraps a container, and the ready-made sets of options. Results are
 * compared through names, which flattens a container into one string, so that content, order and
 * spelling are checked at once. Positions start at 1, and a failed lookup gives null instead of
 * throwing. Calling an accessor that does not belong to a property's type, in contrast, throws an
 * xInternalError that says where it was raised.
 */
#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Properties/PropertyCollection.h"
#include "XEB/publ/Properties/PropertySets.h"
#include "tests/XEB/support/Allocations.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace xeb;

namespace {

// Joins the names in order of position with a blank between them, so an empty container gives an
// empty string. The loop runs from 1 to get_Count() inclusive, because position 0 yields null and
// could not be dereferenced.
std::string names(smart_ptr<I_PropertyContainer> const& container)
{
    std::string all;
    for (uint32_t position = 1; position <= container->get_Count(); ++position)
        all.append(position == 1 ? "" : " ").append(container->get_Property(position)->get_Name().bytes());
    return all;
}

smart_ptr<I_PropertyContainer> container_of(std::initializer_list<char const*> propertyNames)
{
    auto container = make_smart<PropertyContainer>();
    // No other reference is kept here, so it is the container that keeps each property alive.
    for (char const* name : propertyNames)
        container->Add(new PropertyLong(name));
    return container;
}

// Tries every accessor in the table on every creatable type and expects either an answer or an
// error that names the accessor and its place.
TEST(Property, AnswersOnlyTheAccessorsOfItsType)
{
    struct Accessor {
        char const* name;
        // Compared with the line number in the error's text, so it has to be updated whenever the
        // accessor moves within its source file. It also tells the two put_String overloads apart,
        // which share a name.
        int line;
        std::function<void(I_Property&)> call;
        /// The numbers of the types that answer it.
        std::string types;
    };
    // A digit in the last column is the number of a PROPERTY_TYPE. For example, "026" for
    // get_String against "26" for put_String says that type 0, the Boolean, can be read as text
    // but not written as text.
    Accessor const accessors[] = {
        {"get_Boolean", 92, [](auto& p) { p.get_Boolean(); }, "0"},
        {"put_Boolean", 104, [](auto& p) { p.put_Boolean(true); }, "0"},
        {"get_Long", 69, [](auto& p) { p.get_Long(); }, "1"},
        {"put_Long", 81, [](auto& p) { p.put_Long(1); }, "1"},
        {"get_String", 115, [](auto& p) { p.get_String(); }, "026"},
        {"put_String", 127, [](auto& p) { p.put_String(u"x"); }, "26"},
        {"put_String", 135, [](auto& p) { p.put_String(String("x")); }, "26"},
        {"get_I_Unknown", 146, [](auto& p) { p.get_I_Unknown(); }, "35"},
        {"put_I_Unknown", 158, [](auto& p) { p.put_I_Unknown(nullptr); }, "35"},
        {"get_Collection", 169, [](auto& p) { p.get_Collection(); }, "3"},
        {"put_Collection", 181, [](auto& p) { p.put_Collection(nullptr); }, "3"},
    };
    // Number 4 is left out because CreateProperty returns null for it, as it does for 7; the
    // checks after the loop rely on that.
    for (char const digit : std::string("012356")) {
        auto const type = static_cast<PROPERTY_TYPE>(digit - '0');
        smart_ptr<I_Property> const property = CreateProperty(type, u"name");
        EXPECT_EQ(property->get_Type(), type);
        for (auto const& [name, line, call, types] : accessors) {
            SCOPED_TRACE(std::string(name) + " of type " + digit);
            // Stays true unless the accessor throws xInternalError. An exception of another kind
            // is not caught here and so fails the test.
            bool answered = true;
            try {
                call(*property);
            } catch (xInternalError const& error) {
                answered = false;
                std::string const accessor = std::string("Property_Imp::") + name;
                EXPECT_EQ(error.get_ErrorCode(), 627988u);
                EXPECT_EQ(error.get_Param(1).bytes(), "FILE: XEB/publ/Properties/XEB_Property FUNCTION: xeb::" +
                                                          accessor + " LINE: " + std::to_string(line));
                EXPECT_EQ(error.get_Param(2).bytes(), accessor);
            }
            // For type 3 and get_Long, the list "1" holds no '3', so the call must have thrown;
            // for type 3 and get_Collection it must not have.
            EXPECT_EQ(answered, types.find(digit) != types.npos);
        }
    }
    EXPECT_EQ(CreateProperty(PROPERTY_TYPE{4}, u"name"), nullptr);
    EXPECT_EQ(CreateProperty(PROPERTY_TYPE{7}, u"name"), nullptr);
}

TEST(Property, ValuesSurviveCloningAndPackets)
{
    // Clones the source, writes the clone to a packet and reads that into a fresh property of the
    // same type. No byte may be left over, so To and From have to agree on the length of each
    // value.
    auto const travelled = [](I_Property const& source) {
        smart_ptr<I_Property> const clone = source.Clone();
        EXPECT_EQ(clone->get_Name(), source.get_Name());
        auto const packet = CreatePacket();
        query_interface<I_Serializable>(clone)->To(packet.get(), false);
        smart_ptr<I_Property> const target = CreateProperty(clone->get_Type(), u"target");
        query_interface<I_Serializable>(target)->From(packet.get(), false);
        EXPECT_EQ(packet->get_RemainingBytes(), 0u);
        return target;
    };
    EXPECT_EQ(travelled(Prop_HasColumnHeader(true))->get_String(), "1");
    EXPECT_EQ(travelled(Prop_HasColumnHeader(false))->get_String(), "0");
    // The 32 bits of UINT32_MAX are read back as a signed number, hence -1, while 65535 fits and
    // stays as it is.
    EXPECT_EQ(travelled(Prop_MaxLen(UINT32_MAX))->get_Long(), -1);
    EXPECT_EQ(travelled(Prop_Precision(65535))->get_Long(), 65535);
    // An object held by pointer does not make the trip: the array goes in and null comes out.
    EXPECT_FALSE(travelled(Prop_RDB_Keys(make_smart<ArrayOfFields>()))->get_I_Unknown());

    // A method takes its text through the name argument. Its own name is then METHOD_TEXT, and
    // putting a null string leaves the text as it was.
    smart_ptr<I_Property> const method = CreateProperty(PROPERTY_TYPE::kMethod, u"größe + 1");
    method->put_String(static_cast<char16_t const*>(nullptr));
    EXPECT_EQ(method->get_Name(), "METHOD_TEXT");
    // The clone is a plain string property, so the target that travelled creates from the clone's
    // type is one too.
    EXPECT_EQ(method->Clone()->get_Type(), PROPERTY_TYPE::kString);
    EXPECT_EQ(travelled(*method)->get_String(), u"größe + 1");
}

TEST(PropertyContainer, FindsReplacesAndRemovesByNameIgnoringCase)
{
    auto const container = container_of({"a", "maxlen", "É", "z"});
    auto const replacement = make_smart<PropertyLong>("MaxLen", 5);
    // A property whose name is already there, whatever its case, takes the place of the old one:
    // "maxlen" at position 2 becomes "MaxLen" and the count stays 4. Adding null changes nothing.
    container->Add(replacement);
    container->Add(nullptr);
    EXPECT_EQ(names(container), "a MaxLen É z");
    EXPECT_EQ(container->get_Property(u"MAXLEN"), replacement);
    // Case is also ignored outside ASCII, but the whole name has to match, so "max" does not find
    // "MaxLen".
    EXPECT_TRUE(container->get_Property(String("é")));
    EXPECT_FALSE(container->get_Property(u"max"));
    EXPECT_FALSE(container->get_Property(0u));
    EXPECT_FALSE(container->get_Property(5u));

    container->Remove(u"é");
    container->Remove(String("missing"));
    container->Remove(static_cast<char16_t const*>(nullptr));
    // A clone has the same name but is another object, and removal by pointer goes by identity, so
    // "MaxLen" stays until the property itself is passed.
    container->Remove(replacement->Clone());
    EXPECT_EQ(names(container), "a MaxLen z");
    container->Remove(replacement);
    EXPECT_EQ(names(container), "a z");
    // Only the reference held by this test is left, which shows that the container gave up its
    // own.
    EXPECT_EQ(replacement->get_RefsCount(), 1u);
}

TEST(PropertyContainer, HoldsTenPropertiesInItselfAndThenGrowsByPowersOfTwo)
{
    auto const container = make_smart<PropertyContainer>();
    // The properties are made beforehand, so that only allocations by the container itself are
    // counted below.
    std::vector<smart_ptr<I_Property>> properties;
    for (int number = 1; number <= 17; ++number)
        properties.push_back(new PropertyLong(String(std::to_string(number))));

    // The eleventh moves the properties into room for 16, the seventeenth into room for 32.
    std::vector<size_t> allocations;
    for (auto const& property : properties)
        allocations.push_back(test::count_allocations([&] { container->Add(property); }));
    EXPECT_EQ(allocations, (std::vector<size_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(container->get_Count(), 17u);
}

TEST(PropertyCollection, SharesThePropertiesButNotTheContainer)
{
    auto const source = container_of({"a", "b"});
    auto const collection = make_smart<PropertyCollection>("all");
    // The collection keeps a container of its own with the same property objects. The later change
    // of "a" to 7 therefore shows in it, while the removal of "b" from the source does not.
    collection->put_I_Unknown(source);
    source->get_Property(1u)->put_Long(7);
    source->Remove(u"b");
    // Handing the collection its own container must not empty it, which the clone's "a b" confirms
    // below.
    collection->put_Collection(collection->get_Collection());

    smart_ptr<I_Property> const clone = collection->Clone();
    // The clone is a collection property and not a container, so the collection ends up empty, and
    // the clone keeps its content.
    collection->put_I_Unknown(clone);
    EXPECT_EQ(names(collection->get_Collection()), "");
    EXPECT_EQ(names(clone->get_Collection()), "a b");
    EXPECT_EQ(clone->get_Collection()->get_Property(u"a")->get_Long(), 7);
}

TEST(PropertyCollection, TakesOverTheContainerOfACollectionThatItHolds)
{
    auto const outer = make_smart<PropertyCollection>("outer");
    outer->get_Collection()->Add(new PropertyCollection("inner"));
    auto const inner = outer->get_Collection()->get_Property(1u)->get_Collection();
    inner->Add(new PropertyLong("a"));
    // The new container belongs to a property inside the container it replaces. Letting go of the
    // old one also drops that property's hold on the new one, so the new one has to be secured
    // first.
    outer->put_Collection(inner);
    EXPECT_EQ(names(outer->get_Collection()), "a");
}

TEST(PropertySets, HoldTheirOptionsInOrder)
{
    auto const options = Create_Export_PropertiesA(";", "\n", true, "UTF-8");
    EXPECT_EQ(names(options), "FieldDelimiter RecordDelimiter HasColumnHeader Encoding");
    EXPECT_EQ(options->get_Property(Prop_RecordDelimiter::kName)->get_String(), "\n");

    // Null table names are accepted and still give properties in their usual places.
    auto const binary = Create_Binary_Link_Properties(nullptr, nullptr, 1, 2, EOnDeletion::kRestrict,
                                                      EStorageType::kStorage_RAM, ELinkStorageKind::kOrdered);
    EXPECT_EQ(names(binary), "LeftTable RightTable LeftType RightType OnDeletion StorageType StorageKind");
    EXPECT_EQ(binary->get_Property(u"righttype")->get_Long(), 2);

    // The typed null selects the form for single fields, whose options are named Key and Ptr;
    // arrays of fields give Keys and Ptrs.
    smart_ptr<I_Field> const noField;
    EXPECT_EQ(names(Create_ForeignKey_Properties(noField, noField, EOnDeletion::kCascade, EOnUpdate::kSetNull)),
              "Key Ptr OnDeletion OnUpdate");

    auto const keys = make_smart<ArrayOfFields>();
    auto const ptrs = make_smart<ArrayOfFields>();
    auto const link = Create_ForeignKey_Properties(keys, ptrs, EOnDeletion::kCascade, EOnUpdate::kSetNull);
    EXPECT_EQ(names(link), "Keys Ptrs OnDeletion OnUpdate");
    EXPECT_EQ(link->get_Property(u"Ptrs")->get_I_Unknown(), ptrs);
}

} // namespace
