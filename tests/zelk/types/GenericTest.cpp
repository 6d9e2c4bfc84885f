/*
 * Checks that a generic class turns a list of Types into one shared instantiation, whichever way
 * it is asked: by a script call, a typed handle, instantiateImpl or the C++ call operator. Many
 * tests reach one class by two routes and compare the results with same_object, because identity
 * and not mere equality is what callers depend on. Generics come from the library's handles
 * through generic_of, or from a class_builder whose name text declares the parameters. Refusals
 * are recognised by their error text. The later tests instantiate from several threads, from
 * inside a validator and while the defaults are being replaced.
 */
#include "zelk/types/Generic.h"
#include "tests/zelk/support/testing.h"
#include "zelk/callables/Parameter.h"
#include "zelk/callables/Signature.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/HashSet.h"
#include "zelk/collections/List.h"
#include "zelk/collections/Tuple.h"
#include "zelk/core/Computed.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/types/TypeVariable.h"
#include "zelk/types/WeakRef.h"
#include "zelk/values/Float.h"

#include <thread>
#include <vector>

namespace zelk::test {
namespace {

// Goes through the checked cast and unwraps it, so the argument has to be the open generic class,
// such as List_Generic::getClass().
Generic_Generic generic_of(Any const& type)
{
    return Generic_Generic::cast(type).unwrap();
}

// The parameters are read from the name: "Twin<A, B>" defines a generic of two, "Pack<...>" a
// variadic one.
Generic_Generic generic_named(char const* name)
{
    return Generic_Generic::cast(class_builder(name).define().unwrap()).unwrap();
}

std::string shown_defaults(Generic_Generic const& generic)
{
    std::string text;
    // The separator stays empty while text is empty, so the first name gets no comma in front and
    // a generic without defaults gives "".
    for (Type const& type : generic.parameterDefaults())
        text += (text.empty() ? "" : ", ") + type.name().toStdString();
    return text;
}

TEST(Generic, NamesItsParametersAsDeclared)
{
    for (auto [generic, text] : {std::pair{generic_of(List_Generic::getClass()), "List<T>"},
                                 {generic_of(HashMap_Generic::getClass()), "HashMap<K, V>"},
                                 {generic_of(Tuple_Generic::getClass()), "Tuple<...>"}}) {
        EXPECT_EQ(generic.nameWithParameters(), String(text));
        EXPECT_EQ(generic.propertyValue("nameWithParameters"), String(text));
    }
    // A variadic generic has no fixed number of parameters and reports -1, so code that uses
    // parameterCount as a length has to check for that first.
    EXPECT_EQ(generic_of(Tuple_Generic::getClass()).propertyValue("parameterCount"), -1);
    EXPECT_EQ(generic_of(Tuple_Generic::getClass()).propertyValue("hasVariadicParameters"), true);
    EXPECT_EQ(generic_of(List_Generic::getClass()).propertyValue("parameterCount"), 1);
    EXPECT_EQ(shown_defaults(generic_of(HashMap_Generic::getClass())), "I_Immutable, Any");
}

TEST(Generic, InstantiationOfAClassThatIsNoGenericOrWithTooManyTypesNamesTheClass)
{
    // object_as reaches the class object beneath the handle, where instantiate can be asked even
    // of Integer, which is no generic.
    auto& list = internal::object_as<internal::object_value_class>(List_Generic::getClass());
    auto& integer = internal::object_as<internal::object_value_class>(Integer::getClass());
    Any const type = Integer::getType();
    // The two refusals have separate causes. Integer gets one Type and is refused for what it is;
    // List takes one Type and is refused for getting two.
    for (auto const& [answer, message] : {
             std::pair{Any(integer.instantiate({type})), "Must be called for generic classes only: Integer."},
             {Any(list.instantiate({type, type})), "Parameters count mismatch: List."},
         })
        EXPECT_EQ(error_message(answer), message);
}

TEST(Generic, CallingTheGenericInstantiatesItOnce)
{
    Generic_Generic const list = generic_of(List_Generic::getClass());
    Class_Generic const integers = List_Generic::getClass(Integer::getType());
    EXPECT_EQ(integers.name(), String("List<Integer>"));
    // The script call and instantiateImpl both have to find the class that the typed getClass
    // answered above, not make an equal one beside it.
    EXPECT_TRUE(same_object(call_method(list, "call", Integer::getType()).unwrap(), integers));
    EXPECT_TRUE(same_object(list.instantiateImpl({Integer::getType()}).unwrap(), integers));
    EXPECT_THAT(error_message(call_method(list, "call", Integer::getType(), Integer::getType())),
                testing::HasSubstr("Parameters count mismatch"));

    // Each generic that the generic instantiates is instantiated too, with the arguments mapped where it says so.
    EXPECT_TRUE(integers.isAncestor(I_MutableSequence<Integer>::getClass()));
    EXPECT_TRUE(integers.isAncestor(I_Iterable<Integer>::getClass()));
    // The tuple hands its sequence interface a single Type, the union of its element Types, so
    // Tuple<Integer, String> has I_Sequence<Integer | String> as an ancestor. The unchecked casts
    // rely on both calls having succeeded, as they do with a fitting number of Types.
    Class_Generic const pair =
        internal::unchecked_cast<Class_Generic>(Tuple_Generic::getClass()(Integer::getType(), String::getType()));
    Class_Generic const either = internal::unchecked_cast<Class_Generic>(
        I_Sequence_Generic::getClass()(Type::unionOf({Integer::getType(), String::getType()})));
    EXPECT_TRUE(pair.isAncestor(either));

    auto const signature = Signature::cast(list.propertyValue("signature")).unwrap();
    EXPECT_EQ(signature.parameters().length(), 1);
    EXPECT_EQ(signature.parameters().at(0).unwrap().name(), String("T"));
    EXPECT_EQ(signature.resultType(), Class_Generic::getType());
    // The two result types differ. The signature's is Class, since calling the generic answers a
    // class, while the property describes an instance, so an empty List<Any> matches it.
    EXPECT_TRUE(Type::cast(list.propertyValue("resultType")).unwrap().matches(List<Any>()));
}

TEST(Generic, EachTextThatNamesATypeVariableAsksForOneClass)
{
    // Instantiations are never freed, so a new one for each text would grow without end.
    Class_Generic const first = List_Generic::getClass(Type(TypeVariable("T")));
    // The variables are separate objects, and the last line of this test shows that they are
    // unequal too. The lookup therefore has to recognise them by name when they stand as arguments
    // of an instantiation: T finds the first class again, U does not.
    EXPECT_TRUE(same_object(List_Generic::getClass(Type(TypeVariable("T"))), first));
    EXPECT_FALSE(same_object(List_Generic::getClass(Type(TypeVariable("U"))), first));
    EXPECT_EQ(Type::parse("List<@T>").unwrap(), Type::parse("List<@T>").unwrap());

    Class_Generic const pairs = HashMap_Generic::getClass(Type(TypeVariable("K")), Integer::getType());
    EXPECT_TRUE(same_object(HashMap_Generic::getClass(Type(TypeVariable("K")), Integer::getType()), pairs));
    EXPECT_FALSE(same_object(HashMap_Generic::getClass(Type(TypeVariable("K")), String::getType()), pairs));
    // Also inside a parameter of several parts.
    auto const integerOrT = [] { return Type::unionOf({Type(TypeVariable("T")), Integer::getType()}); };
    // The lambda builds a new variable and a new union on every call, so the two arguments share
    // neither, and the names inside the union have to be compared as well.
    EXPECT_TRUE(same_object(List_Generic::getClass(integerOrT()), List_Generic::getClass(integerOrT())));
    EXPECT_FALSE(same_object(List_Generic::getClass(integerOrT()), first));
    EXPECT_EQ(Type::parse("List<@T | 1>").unwrap(), Type::parse("List<@T | 1>").unwrap());
    // Elsewhere two variables of one name stay two.
    EXPECT_NE(Type(TypeVariable("T")), Type(TypeVariable("T")));
}

TEST(Generic, TheClassOfGenericsIsAFinalClassOfClassesAndInstantiatesClass)
{
    Class_Generic const generics = Generic_Generic::getClass();
    EXPECT_TRUE(generics.isFinalized());
    EXPECT_TRUE(generics.isAncestor(Class_Generic::getClass()));
    EXPECT_TRUE(Class_Generic::getType().matches(List_Generic::getClass()));
    // The class of the List generic is itself an instantiation of the class of generics, which is
    // why its generic definition leads back there.
    EXPECT_TRUE(same_object(class_of(List_Generic::getClass()).genericDefinition().unwrap(), generics));

    // The class of generics can be instantiated like any other generic. Given List's Type, it
    // passes that Type on to its ancestor Class, from which parametersOf reads it back.
    Class_Generic const ofLists = generic_of(generics).instantiateImpl({List_Generic::getType()}).unwrap();
    EXPECT_EQ(ofLists.parametersOf(generic_of(Class_Generic::getClass())).unwrap(),
              List<Type>{List_Generic::getType()});

    // Its own members replace those of Class.
    EXPECT_EQ(call_method(List_Generic::getClass(), "call", Integer::getType()).unwrap(),
              List_Generic::getClass(Integer::getType()));
}

TEST(Generic, TheHandleOfEachGenericGivesTheClassOfItsTypes)
{
    // The using-declaration makes genericInstance a public member of this struct, so that the
    // interface can be asked for an instantiation by Type as the other handles are.
    struct Iterables : I_Iterable_Generic {
        using I_Iterable_Generic::genericInstance;
    };
    Type const integer = Integer::getType();
    // The left side picks its Types at run time, the right side by template arguments. Both have
    // to end in the same class object, or values made by one side would be foreign to the other.
    for (auto const& [made, typed] : {
             std::pair{List_Generic::getClass(integer), Class_Generic(List<Integer>::getClass())},
             {HashMap_Generic::getClass(String::getType(), integer), HashMap<String, Integer>::getClass()},
             {HashSet_Generic::getClass(integer), HashSet<Integer>::getClass()},
             {Tuple_Generic::getClass(integer, String::getType()), Tuple<Integer, String>::getClass()},
             {WeakRef_Generic::getClass(integer), WeakRef<Integer>::getClass()},
             {Computed_Generic::getClass(integer), Computed<Integer>::getClass()},
             {Iterables::genericInstance(integer), I_Iterable<Integer>::getClass()},
         })
        EXPECT_TRUE(same_object(made, typed)) << made.name().toStdString();
    // getClass hands back a class and leaves no room for an error value, so a Type that the set
    // refuses comes out as a thrown Error. The call operator returns such a refusal as a value
    // instead.
    EXPECT_THROW(HashSet_Generic::getClass(List_Generic::getType()), Error);
}

TEST(Generic, TheClassOfAGenericHandleIsBothItsClassAndAGeneric)
{
    // Settled at compile time: getClass of a generic handle is typed as Generic, which adds the
    // call that instantiates, while that of a plain handle such as String stays a Class.
    static_assert(std::same_as<decltype(List_Generic::getClass()), Generic<List_Generic> const&>);
    static_assert(std::same_as<decltype(Class_Generic::getClass()), Generic<Class_Generic> const&>);
    static_assert(std::same_as<decltype(Generic_Generic::getClass()), Generic<Generic_Generic> const&>);
    static_assert(std::same_as<decltype(String::getClass()), Class<String> const&>);

    Generic<HashMap_Generic> const& maps = HashMap_Generic::getClass();
    // Both references bind to the one handle, so code written for classes and code written for
    // generics can take it without a conversion.
    Class<HashMap_Generic> const& asClass = maps;
    Generic_Generic const& asGeneric = maps;
    EXPECT_TRUE(same_object(asClass, asGeneric));
    EXPECT_EQ(maps.nameWithParameters(), String("HashMap<K, V>"));
    EXPECT_EQ(maps.name(), String("HashMap"));
    EXPECT_TRUE(maps.isAncestor(I_MutableMap_Generic::getClass()));

    // Calling it as a generic answers a class; the typed and the untyped ways meet in the same one.
    Class_Generic const made = maps(String::getType(), Integer::getType()).unwrap();
    EXPECT_TRUE(same_object(made, HashMap<String, Integer>::getClass()));
    EXPECT_TRUE(same_object(maps.instantiateImpl({String::getType(), Integer::getType()}).unwrap(), made));
    EXPECT_THAT(error_message(maps(String::getType(), String::getType(), String::getType())),
                testing::HasSubstr("Parameters count mismatch"));

    // The typed handle casts by the rule of generics: an instantiation is none.
    EXPECT_TRUE(Generic<List_Generic>::cast(List_Generic::getClass()));
    EXPECT_FALSE(Generic<List_Generic>::cast(List<Integer>::getClass()));
    EXPECT_TRUE(Generic<List_Generic>::getType().matches(List_Generic::getClass()));
    EXPECT_FALSE(Generic<List_Generic>::getType().matches(List<Integer>::getClass()));
    EXPECT_FALSE(Generic<List_Generic>::getType().matches(Tuple_Generic::getClass()));

    // Its own class is "Generic<R>" instantiated with the handle's Type.
    Class<Generic<List_Generic>> const& ofLists = Generic<List_Generic>::getClass();
    EXPECT_TRUE(same_object(ofLists.genericDefinition().unwrap(), Generic_Generic::getClass()));
    EXPECT_EQ(ofLists.parameters(), List<Type>{List_Generic::getType()});
}

TEST(Generic, ThreadsInstantiatingOneListGetOneClassAndARefusalKeepsNothing)
{
    // Twin is defined here and has no instantiations yet, so the threads compete to make the first
    // one instead of finding it ready.
    Generic_Generic const pair = generic_named("Twin<A, B>");
    // The vector has its final size before the threads start. It must not grow while they run,
    // since they hold references to its elements; each thread writes its own element, so no lock
    // is needed.
    std::vector<Any> made(8);
    std::vector<std::thread> threads;
    for (Any& slot : made)
        threads.emplace_back([&] { slot = pair(Integer::getType(), Float::getType()); });
    for (auto& thread : threads)
        thread.join();
    for (Any const& type : made)
        EXPECT_TRUE(same_object(type, made[0]));

    int validations = 0;
    class_builder picky("Picky<T>");
    picky.validator([&validations](Class_Generic const& type) -> Result<None> {
        ++validations;
        bool const refused = type.name() == String("Picky<String>");
        return refused ? Result<None>(Error("refused")) : Result<None>();
    });
    auto const generic = Generic_Generic::cast(picky.define().unwrap()).unwrap();
    // Defining the generic may already have run the validator, so the count is taken relative to
    // this point.
    int const before = validations;
    EXPECT_EQ(error_message(generic(String::getType())), "refused");
    EXPECT_EQ(error_message(generic(String::getType())), "refused");
    // A refused class is not remembered: both calls made it anew and validated it, which adds two.
    // Were the refusal kept, the second call would add nothing.
    EXPECT_EQ(validations, before + 2);
    EXPECT_TRUE(same_object(generic(Integer::getType()), generic(Integer::getType())));
}

TEST(Generic, AnEqualClassMadeWhileTheValidatorsRunIsTheOneAnswered)
{
    // The first validation instantiates the same generic with the same Type itself.
    Any generic, inner;
    bool nested = false;
    class_builder reentrant("Reentrant<T>");
    reentrant.validator([&](Class_Generic const&) -> Result<None> {
        // While define runs, generic is still empty and the validator passes. Later, exchange sets
        // nested before the inner call starts, so the validation which that call causes does not
        // start another and the recursion ends after one level.
        if (internal::object_of(generic) && !std::exchange(nested, true))
            inner = Generic_Generic::cast(generic).unwrap()(Integer::getType());
        return {};
    });
    generic = reentrant.define().unwrap();
    // The outer call runs the validator, in which the inner call finishes first and leaves its
    // class behind. The outer call then has to notice that class and answer it in place of its
    // own.
    Any const outer = Generic_Generic::cast(generic).unwrap()(Integer::getType());
    ASSERT_TRUE(internal::object_of(inner));
    EXPECT_TRUE(same_object(outer, inner));
    EXPECT_TRUE(same_object(Generic_Generic::cast(generic).unwrap()(Integer::getType()), inner));
}

TEST(Generic, DefaultsCompleteLaterInstantiationsOnly)
{
    Generic_Generic const pair = generic_named("Pair<A, B>");
    // Made with both Types spelled out while there are no defaults yet. Once the defaults are
    // Integer and String, pair() and pair(Integer) are completed to the same two Types and have to
    // find this class.
    Class_Generic const before = internal::unchecked_cast<Class_Generic>(pair(Integer::getType(), String::getType()));
    EXPECT_EQ(pair.setParameterDefaults(List<Type>{Integer::getType(), String::getType()}), None());
    EXPECT_TRUE(same_object(pair(), before));
    EXPECT_TRUE(same_object(pair(Integer::getType()), before));

    EXPECT_EQ(error_message(
                  pair.setParameterDefaults(List<Type>{Integer::getType(), Integer::getType(), Integer::getType()})),
              "Too many values.");
    // The list of three was refused as a whole, so the two earlier defaults are still in force.
    EXPECT_EQ(shown_defaults(pair), "Integer, String");
    // An empty list is accepted and clears the defaults, after which pair() lacks both Types and
    // is refused.
    EXPECT_EQ(pair.setParameterDefaults(List<Type>()), None());
    EXPECT_EQ(shown_defaults(pair), "");
    EXPECT_THAT(error_message(pair()), testing::HasSubstr("Parameters count mismatch"));
    // With a variadic parameter list, two defaults are not too many.
    EXPECT_EQ(generic_named("Pack<...>").setParameterDefaults(List<Type>{Integer::getType(), Integer::getType()}),
              None());

    // Instantiations read the defaults while another thread replaces them.
    EXPECT_EQ(pair.setParameterDefaults(List<Type>{Integer::getType(), Integer::getType()}), None());
    std::thread writer([&] {
        // The second default changes between Integer in even rounds and String in odd ones, while
        // the first stays Integer.
        for (int round = 0; round < 2000; ++round)
            pair.setParameterDefaults(
                List<Type>{Integer::getType(), round % 2 ? String::getType() : Integer::getType()});
    });
    // The reader supplies the first Type itself, and either second default completes it, so a
    // class is the right answer whichever list it catches. A half-replaced list would show up as a
    // failed cast.
    for (int round = 0; round < 2000; ++round)
        EXPECT_TRUE(Class_Generic::cast(pair(Integer::getType())));
    writer.join();
}

} // namespace
} // namespace zelk::test
