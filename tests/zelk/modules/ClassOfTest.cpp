/*
 * Checks how the class and type of a value are worked out when something stands between the value
 * and its plain class: a prototype, a computed value, a weak reference or a "__class__" getter.
 * The C++ functions are called directly, and the last test also goes through the builtins to
 * compare a thrown exception with a returned Error.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/core/Computed.h"
#include "zelk/core/results.h"
#include "zelk/definitions/class_builder.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/display.h"
#include "zelk/modules/lookup.h"
#include "zelk/objects/object_value.h"
#include "zelk/types/Generic.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/types/WeakRef.h"
#include "zelk/values/Integer.h"

using namespace zelk;
using namespace zelk::internal;

TEST(TypeOf, IntersectsTheClassesAlongPrototypesAndEndsOnACycle)
{
    // Without a prototype the type is simply that of the class.
    EXPECT_EQ(type_of(7), Integer::getType());

    List<Any> const list{1};
    HashMap<String, Integer> const map;
    object_of(list)->set_prototype(map);
    // Closes the ring: the list leads to the map and the map back to the list. Following
    // prototypes without noticing a repeat would not end.
    object_of(map)->set_prototype(list);
    Type const type = type_of(list);
    EXPECT_TRUE(type.isIntersection()) << type;
    // The two walks start at different objects of the ring, so equality shows that the order of
    // the classes does not matter.
    EXPECT_EQ(type, type_of(map));
    // Opens the ring again once the checks are done.
    object_of(list)->set_prototype(Any());
}

TEST(KindOf, AsksAComputedValueOrAWeakReferenceAboutWhatItIsOrStandsFor)
{
    // Applies a generic to one type argument, for example Computed to Integer, so that kind_of can
    // be asked about a particular instantiation.
    auto const instance = [](Class_Generic const& generic, Type const& argument) {
        return Generic_Generic::cast(generic).unwrap().instantiateImpl({argument}).unwrap();
    };
    Class_Generic const computed = Computed_Generic::getClass();
    Class_Generic const weak = WeakRef_Generic::getClass();
    Any const lazyInteger = Computed_Generic::createInstance(Integer::getType(), I_Callable_Generic([] { return 5; }));
    List<Any> const list{1};
    Any const toList = weak_ref(list);
    Any expired;
    {
        List<Any> const gone{2};
        // The list ends with this block, so the weak reference outlives its target and is expired
        // when the table is checked.
        expired = weak_ref(gone);
    }
    Any const withPrototype = List<Any>{};
    object_of(withPrototype)->set_prototype(String("x"));
    // Has the same prototype as the list above, but is an instance of a class defined here. The
    // table expects String to match for the list and not for this object.
    Any const instanceWithPrototype = I_Callable_Generic(class_builder("KindOfHeir").define().unwrap())();
    object_of(instanceWithPrototype)->set_prototype(String("x"));

    struct Case {
        char const* what;
        Any value;
        Class_Generic type;
        bool kind;
    };
    // A computed value matches its declared type and a wider one, so Integer also passes as Any
    // but not as String. An expired reference matches a weak type of any argument, yet no longer
    // counts as a list.
    for (auto const& [what, value, type, kind] : {
             Case{"none", Any(), None::getClass(), true},
             {"none as a list", Any(), List_Generic::getClass(), false},
             {"a generic class", Any(List_Generic::getClass()), Generic_Generic::getClass(), true},
             {"a class", Any(Integer::getClass()), Class_Generic::getClass(), true},
             {"by the prototype", withPrototype, String::getClass(), true},
             {"an instance, not by its prototype", instanceWithPrototype, String::getClass(), false},
             {"computed", lazyInteger, computed, true},
             {"computed of its type", lazyInteger, instance(computed, Integer::getType()), true},
             {"computed of a wider type", lazyInteger, instance(computed, Any::getType()), true},
             {"computed of another type", lazyInteger, instance(computed, String::getType()), false},
             {"what it computes", lazyInteger, Integer::getClass(), true},
             {"weak", toList, weak, true},
             {"weak to its target's type", toList, instance(weak, List_Generic::getType()), true},
             {"weak to another type", toList, instance(weak, String::getType()), false},
             {"what it refers to", toList, List_Generic::getClass(), true},
             {"expired, of any type", expired, instance(weak, String::getType()), true},
             {"expired, as its target", expired, List_Generic::getClass(), false},
         })
        EXPECT_EQ(kind_of(value, type), kind) << what;
}

TEST(ClassOf, RefusesAGetterOfTheClassThatGivesNoClass)
{
    auto const builtin = [](char const* name) {
        return I_Callable_Generic::cast(find_function(String(std::string("zelk.") + name))).unwrap();
    };
    // The getter captures the claimed value by copy because it is called after this function has
    // returned.
    auto const presenting = [](Any const& claimed) {
        return I_Callable_Generic(
            class_builder("Presenting")
                .properties(property("__class__").getter([claimed](Any const&) { return claimed; }))
                .define()
                .unwrap())();
    };
    Any const asText = presenting(String::getClass());
    // The claim is a string that spells a class name, not a class, so it cannot serve as an
    // answer.
    Any const lying = presenting(String("Integer"));
    EXPECT_TRUE(test::same_object(class_of(asText), String::getClass()));
    EXPECT_TRUE(kind_of(asText, String::getClass()));
    // Its own class still matches without asking the getter; any other class needs the getter's answer.
    EXPECT_TRUE(kind_of(lying, raw_class_of(lying)));
    EXPECT_THROW(kind_of(lying, Integer::getClass()), bad_option_access);
    EXPECT_THROW(class_of(lying), bad_option_access);
    // The same failure that throws in C++ arrives as an Error value when the call goes through the
    // builtin.
    EXPECT_TRUE(is<Error>(builtin("class_of")(lying))) << builtin("class_of")(lying);
    EXPECT_TRUE(is<Error>(builtin("kind_of")(lying, Integer::getClass())));
    // Display must work even for such an object, and shows the name of its real class.
    EXPECT_EQ(display(lying).toStdString(), "<Presenting>");
}
