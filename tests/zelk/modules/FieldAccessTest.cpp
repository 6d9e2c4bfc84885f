/*
 * Checks how fields of objects are read, written, exchanged and copied, by key and by index, in
 * full and raw forms. Most tests work on fresh instances of one shared class with two fields.
 * Where a checked write could not produce the wanted state, a test puts a value straight into a
 * slot and then goes through the access functions. A Recorder collects change notices, and take()
 * hands them over and empties it, so a take() before a step keeps earlier notices out of the
 * result.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/callables/ConstantCallable.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/List.h"
#include "zelk/modules/field_access.h"
#include "zelk/objects/field_slots.h"
#include "zelk/objects/object_value.h"
#include "zelk/objects/object_value_external.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/values/Integer.h"

#include <functional>

using namespace zelk;
using namespace zelk::internal;

TEST(FieldAccess, RawFormsLookThroughNothingButPrototypes)
{
    Property const property(ConstantCallable<Any>(Any(1)), String("first"));
    Any const lazy = test::lazy(property);

    EXPECT_EQ(String::cast(raw_field_value_impl(property, Property::$_doc)).unwrap(), "first");
    EXPECT_EQ(String::cast(field_value_of_impl(lazy, Property::$_doc)).unwrap(), "first");
    // The field exists behind the lazy value, but the raw read stops at the wrapper and reports a
    // miss.
    EXPECT_THAT(test::error_message(raw_field_value_impl(lazy, Property::$_doc)),
                testing::StartsWith("A field not found: "));

    // This write must succeed and the one through the lazy value must not, as the read through the
    // prototype below expects "second".
    ASSERT_TRUE(raw_set_field_value_impl(property, Property::$_doc, String("second")).has_value());
    EXPECT_EQ(property.doc(), "second");
    EXPECT_THAT(test::error_message(raw_set_field_value_impl(lazy, Property::$_doc, String("third"))),
                testing::StartsWith("A field not found: "));

    // Any other kind goes to its prototype, also in the raw forms.
    List<Any> const list;
    object_of(list)->set_prototype(property);
    EXPECT_EQ(String::cast(raw_field_value_impl(list, Property::$_doc)).unwrap(), "second");
    object_of(list)->set_prototype(Any());
}

namespace {

static constinit meta_field<Any> const $_count{"_count"};
static constinit meta_field<Any> const $_label{"_label"};

/// A class whose property "count" and method "total" read the field "_count".
Class_Generic counter_class()
{
    // Defined once per process, so the tests share one class. The order of the fields fixes their
    // indexes: $_count is 0 and $_label is 1, which the direct slot accesses below rely on. The
    // limit to Integers comes from this declaration, as the key itself is of type Any.
    static Class_Generic const made = class_builder("FieldCounter")
                                          .fields(field($_count, Integer::getType), $_label)
                                          .properties(property("count").reads($_count))
                                          .methods(abstract_method("total").reads($_count))
                                          .define()
                                          .unwrap();
    return made;
}

Any new_counter()
{
    return I_Callable_Generic(counter_class())();
}

} // namespace

TEST(FieldAccess, AWriteAnswersThePreviousValueAndTellsWhatDependsOnTheField)
{
    Any const counter = new_counter();
    test::Recorder recorder(counter);
    // Gives the field a known previous value; the take() after it drops the notices of this write,
    // so the next step starts clean.
    ASSERT_TRUE(set_field_value_impl(counter, $_count, 1).has_value());
    recorder.take();

    EXPECT_EQ(Integer::cast(set_field_value_impl(counter, $_count, 2)).unwrap().value(), 1);
    // One write gives three notices: the field itself, then the method and the property declared
    // as reading it.
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"2 _count", "4 total", "5 count"}));
    // An equal value is not stored, and nobody hears of it.
    EXPECT_EQ(Integer::cast(raw_set_field_value_impl(counter, $_count, 2)).unwrap().value(), 2);
    EXPECT_TRUE(recorder.take().empty());
    EXPECT_EQ(Integer::cast(exchange_field_value_impl(counter, $_count, 3)).unwrap().value(), 2);
    EXPECT_EQ(Integer::cast(raw_exchange_field_value_impl(counter, $_count, 4)).unwrap().value(), 3);
    // Two stored writes, 2 to 3 and 3 to 4, at three notices each make 6, so the raw exchange
    // tells the dependents as well.
    EXPECT_EQ(recorder.take().size(), 6u);

    // A refused value leaves the field and tells nobody; the exchange forms answer the Error.
    // The mismatch names the class, the field and the field's type.
    EXPECT_EQ(test::error_message(set_field_value_impl(counter, $_count, List<Any>{})),
              "A value doesn't match to a field's type: FieldCounter:_count=Integer.");
    EXPECT_EQ(test::error_message(exchange_field_value_impl(counter, $_count, List<Any>{})),
              "A value doesn't match to a field's type: FieldCounter:_count=Integer.");
    EXPECT_THAT(test::error_message(exchange_field_value_impl(counter, "_none", 1)),
                testing::StartsWith("A field not found: FieldCounter._none."));
    // The last accepted value was 4, so none of the three refused writes touched the field.
    EXPECT_EQ(Integer::cast(field_value_of_impl(counter, $_count)).unwrap().value(), 4);
    EXPECT_TRUE(recorder.take().empty());
}

TEST(FieldAccess, OverwritingAStoredErrorSucceedsWhileTheExchangeFormsStillAnswerIt)
{
    Any const counter = new_counter();
    // Puts an Error into the slot of $_label, past the checks of the set functions. If a set
    // answered this previous value, its caller would take a successful write for a failed one.
    set_slot_value(counter, 1, Error("stored"));
    auto const written = set_field_value_impl(counter, $_label, "a");
    EXPECT_TRUE(written.has_value()) << test::error_message(written);
    // None stands in for the old Error, so has_value() tells about the write itself.
    EXPECT_TRUE(is_plain_none(written));

    set_slot_value(counter, 1, Error("stored"));
    EXPECT_TRUE(raw_set_field_value_impl(counter, $_label, "b").has_value());
    set_slot_value(counter, 1, Error("stored"));
    EXPECT_TRUE(set_field_value_by_index_impl(counter, 1, "c").has_value());
    set_slot_value(counter, 1, Error("stored"));
    // Here the Error in the result is the old content of the field, so a caller of an exchange
    // form cannot read it as a failed write.
    EXPECT_EQ(test::error_message(exchange_field_value_impl(counter, $_label, "d")), "stored");

    // Nor is a computed value that a field held waited for.
    set_slot_value(counter, 1, test::lazy(Error("lazy")));
    EXPECT_TRUE(is_plain_none(set_field_value_impl(counter, $_label, "e")));
}

TEST(FieldAccess, AMissNamesTheClassOfTheObjectWhereTheSearchEnded)
{
    List<Any> const alone{1};
    List<Any> const child{2};
    // The search goes from the child to its prototype, a list of another type, so the message
    // names List<Integer> with 3 and not the child with 2.
    object_of(child)->set_prototype(List<Integer>{3});
    struct Case {
        Any object;
        char const* read;
        char const* write;
    };
    // Full and raw forms agree here because none of the objects is a lazy value and both forms
    // follow prototypes. A read also prints the object, which for None is an empty text.
    for (auto const& [object, read, write] : {
             Case{alone, "A field not found: List<Any>._count, in <List<Any> [1]>.",
                  "A field not found: List<Any>._count."},
             {child, "A field not found: List<Integer>._count, in <List<Integer> [3]>.",
              "A field not found: List<Integer>._count."},
             {Any(), "A field not found: None._count, in .", "A field not found: None._count."},
         }) {
        EXPECT_EQ(test::error_message(field_value_of_impl(object, $_count)), read);
        EXPECT_EQ(test::error_message(raw_field_value_impl(object, $_count)), read);
        EXPECT_EQ(test::error_message(set_field_value_impl(object, $_count, 1)), write);
        EXPECT_EQ(test::error_message(raw_set_field_value_impl(object, $_count, 1)), write);
    }
}

TEST(FieldAccess, AnIndexPastTheFieldsOrAValueWithoutFieldsIsNamedInTheError)
{
    Any const counter = new_counter();
    struct Case {
        Any object;
        uint32_t index;
        char const* read;
        char const* write;
    };
    // With two fields the valid indexes are 0 and 1, so 2 is the first one past them. The lazy
    // case names FieldCounter, which shows that access by index looks through a computed value. A
    // list has no fields by index, so even 0 is refused, with another message.
    for (auto const& [object, index, read, write] : {
             Case{counter, 2, "Field index out of range: FieldCounter.2.", "Invalid field index: 2."},
             {test::lazy(counter), 7, "Field index out of range: FieldCounter.7.", "Invalid field index: 7."},
             {List<Any>{1}, 0, "Invalid access by index: List<Any>.0.", "Invalid field access by index: List<Any>.0."},
         }) {
        EXPECT_EQ(test::error_message(field_value_by_index_impl(object, index)), read);
        EXPECT_EQ(test::error_message(set_field_value_by_index_impl(object, index, 1)), write);
    }
}

TEST(FieldAccess, FindsEveryFieldByItsKeyWhateverTheNumberOfFields)
{
    // More fields than a class keeps in its slots for quick lookup go to its table.
    for (uint32_t const count : {1u, 16u, 40u}) {
        std::vector<meta_field_untyped> keys;
        std::string const name = "ManyFields" + std::to_string(count);
        class_builder type(name);
        // Keys are kept in the order of declaration, so keys[n] belongs to the field with index n.
        for (uint32_t index = 0; index < count; ++index)
            type.fields(keys.emplace_back(String("_many" + std::to_string(index))));
        Class_Generic const made = type.define().unwrap();
        Any const instance = I_Callable_Generic(made)();
        auto const& members = object_as<object_value_class>(made).members();
        for (uint32_t index = 0; index < count; ++index) {
            EXPECT_EQ(members.field_index(keys[index]), static_cast<int32_t>(index)) << count;
            ASSERT_TRUE(set_field_value_impl(instance, keys[index], Integer(index)).has_value()) << count;
        }
        // Reads in a second pass, after all the writes: if two keys led to one slot, the earlier
        // value would be found overwritten here, which a read right after each write would miss.
        for (uint32_t index = 0; index < count; ++index)
            EXPECT_EQ(Integer::cast(field_value_of_impl(instance, keys[index])).unwrap().value(), index) << count;
        EXPECT_EQ(members.field_index(meta_field_untyped("_manyMissing")), -1) << count;
        EXPECT_THAT(test::error_message(set_field_value_impl(instance, "_manyMissing", 1)),
                    testing::StartsWith("A field not found: "))
            << count;
    }
}

TEST(FieldAccess, AFieldTakesWhatItsTypesPredicateTakesAlsoOnceThatIsOverwritten)
{
    // 2 leaves no remainder and is taken, 3 leaves 1 and is refused. The type is made from a
    // function, so the expected message asks it for its name.
    Type const even(I_Callable<Boolean>([](int64_t number) { return number % 2 == 0; }));
    Type const damaged = Type::parse("Integer?").unwrap();
    Class_Generic const type =
        class_builder("PickyFields").fields(field($_count).type(even), field($_label).type(damaged)).define().unwrap();
    Any const instance = I_Callable_Generic(type)();

    EXPECT_TRUE(set_field_value_impl(instance, $_count, 2).has_value());
    EXPECT_EQ(test::error_message(set_field_value_impl(instance, $_count, 3)),
              "A value doesn't match to a field's type: PickyFields:_count=" + std::string(even.name()) + ".");
    // Stored while the predicate still works, so that the last check has a value to find
    // unchanged.
    EXPECT_TRUE(set_field_value_impl(instance, $_label, 1).has_value());
    // Replaces the predicate by a number, which cannot be called, after the class is defined. The
    // next write is refused though 3 is an Integer, so the field goes by the present state of its
    // type.
    damaged.setFieldValue(Type::$_predicate, 5).unwrap();
    EXPECT_THAT(test::error_message(set_field_value_impl(instance, $_label, 3)),
                testing::StartsWith("A value doesn't match to a field's type: PickyFields:_label="));
    EXPECT_EQ(Integer::cast(field_value_of_impl(instance, $_label)).unwrap().value(), 1);
}

namespace {

/// Owns the values of placeholders: each load answers the next number, or an Error once `failing` is set. `during`
/// runs inside every load.
struct Store {
    // Goes up before the outcome is chosen, so failed loads count too.
    int loads = 0;
    bool failing = false;
    std::function<void()> during;
};

Any loader_of(Store& store)
{
    // The method holds the Store by reference, so the Store must outlive the owner and its
    // placeholders; the tests declare it before them. The answer shows both the index and the
    // load: index 1 on the first load gives 1 * 10 + 1 = 11.
    auto const type = class_builder("FieldLoader")
                          .methods(method("loadObject",
                                          [&store](Any const&, int64_t index) -> Any {
                                              ++store.loads;
                                              if (store.during)
                                                  store.during();
                                              return store.failing ? Any(Error("unloadable"))
                                                                   : Any(Integer(index * 10 + store.loads));
                                          }))
                          .define()
                          .unwrap();
    return I_Callable_Generic(type)();
}

Any placeholder(Any const& owner, int64_t index)
{
    // adopt() takes over the new object, so there is nothing to delete here.
    return adopt(new object_value_external(owner, index, false));
}

} // namespace

TEST(FieldAccess, APlaceholderLoadsOnceUnlessTheLoadFailsOrAWriteComesFirst)
{
    Store store;
    Any const owner = loader_of(store);
    Any const counter = new_counter();

    // The first read loads 11 and leaves it in the slot, where the raw and the indexed read then
    // find it; the count stays 1.
    set_slot_value(counter, 1, placeholder(owner, 1));
    EXPECT_EQ(Integer::cast(field_value_of_impl(counter, $_label)).unwrap().value(), 11);
    EXPECT_EQ(Integer::cast(raw_field_value_impl(counter, $_label)).unwrap().value(), 11);
    EXPECT_EQ(Integer::cast(field_value_by_index_impl(counter, 1)).unwrap().value(), 11);
    EXPECT_EQ(store.loads, 1);

    store.failing = true;
    // A failed load is not stored. Both reads try again, which takes the count from 1 to 3, and
    // the placeholder stays in the slot for a later attempt.
    set_slot_value(counter, 1, placeholder(owner, 2));
    EXPECT_EQ(test::error_message(field_value_of_impl(counter, $_label)), "unloadable");
    EXPECT_EQ(test::error_message(field_value_by_index_impl(counter, 1)), "unloadable");
    EXPECT_EQ(store.loads, 3);
    EXPECT_TRUE(is_kind(slot_value(counter, 1), ObjectType::EXTERNAL));

    // A write made while the value loads stays; the read answers what it loaded.
    store.failing = false;
    // Runs inside the load, while the slot still holds the placeholder. The write must not load
    // that placeholder for its previous value, or `during` would call itself without end.
    store.during = [&] { set_field_value_impl(counter, $_label, "written"); };
    // The fourth load answers 2 * 10 + 4 = 24 to the reader, but must not replace the text written
    // meanwhile.
    EXPECT_EQ(Integer::cast(field_value_of_impl(counter, $_label)).unwrap().value(), 24);
    EXPECT_EQ(String::cast(slot_value(counter, 1)).unwrap(), "written");
}

TEST(FieldAccess, CopiesFieldsAsStoredIntoAnInstanceOfTheClassOrOfAnAncestor)
{
    Store store;
    Any const owner = loader_of(store);
    Any const source = new_counter();
    set_field_value_impl(source, $_count, 5);
    set_slot_value(source, 1, placeholder(owner, 1));
    Any const copy = new_counter();
    // The copy below succeeds on a frozen destination and gives its watchers no notice.
    object_of(copy)->freeze();
    test::Recorder recorder(copy);

    ASSERT_TRUE(raw_copy_fields(source, copy).has_value());
    EXPECT_EQ(Integer::cast(slot_value(copy, 0)).unwrap().value(), 5);
    // Both instances now hold one and the same placeholder, and copying it called no loader.
    EXPECT_TRUE(test::same_object(slot_value(copy, 1), slot_value(source, 1)));
    EXPECT_EQ(store.loads, 0);
    EXPECT_TRUE(recorder.take().empty());

    // The child has one field more than its parent. Inherited fields keep their indexes, so
    // $_count is in slot 0 of both, and copying upwards leaves `_extra` out. The other way round
    // is refused.
    auto const derived = class_builder("FieldCounterChild").extends(counter_class()).fields("_extra").define().unwrap();
    Any const child = I_Callable_Generic(derived)();
    set_field_value_impl(child, $_count, 7);
    Any const parent = new_counter();
    ASSERT_TRUE(raw_copy_fields(child, parent).has_value());
    EXPECT_EQ(Integer::cast(slot_value(parent, 0)).unwrap().value(), 7);
    EXPECT_EQ(test::error_message(raw_copy_fields(parent, child)),
              "Destination class is not the same or an ancestor of source class.");
    EXPECT_EQ(test::error_message(raw_copy_fields(List<Any>{}, parent)), "Source object is invalid.");
    EXPECT_EQ(test::error_message(raw_copy_fields(parent, Any())), "Destination object is invalid.");
}
