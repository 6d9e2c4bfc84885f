/*
 * Checks what the bindings' classes tell about themselves at run time: the doc text of a class,
 * whether it carries usage examples, and which of its members have no doc. A table of expectations
 * drives the first loop. A second loop then goes down to the single methods and properties of
 * classes that should have no examples at all. Some classes are reached through live values, so
 * two row sets are built before either loop.
 */
#include "XEB/publ/Sets/ArraySet.h"
#include "XEB/publ/Sets/BitSet.h"
#include "XEB/publ/Sets/RowSet.h"
#include "tests/zelk/brindor/brindor_testing.h"
#include "zelk/brindor/Cursor.h"
#include "zelk/brindor/Field.h"
#include "zelk/brindor/KeyValue.h"
#include "zelk/brindor/Link.h"
#include "zelk/brindor/Location.h"
#include "zelk/brindor/QueryResult.h"
#include "zelk/brindor/RowSet.h"
#include "zelk/brindor/SqlStatement.h"
#include "zelk/brindor/Table.h"
#include "zelk/brindor/Type.h"
#include "zelk/brindor/Value.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/collections/HashMap.h"
#include "zelk/definitions/member_builder.h"
#include "zelk/modules/class_of.h"

#include <vector>

using namespace zelk;
using namespace zelk::test;

TEST(Documentation, GivesAClassOrMemberADocAndExamplesOnlyWhereItsDescriptionHasThem)
{
    // The two row sets differ in their backing set. The array-backed one supplies the class
    // `RowSetArray`, and calling `iter` on the bit-backed one supplies the class `RowSetIterator`.
    auto const arraySet = brindor::RowSet(xeb::MakeNewRowSet(xeb::make_smart<xeb::ArraySet>(0u)));
    auto const bitSet = brindor::RowSet(xeb::MakeNewRowSet(xeb::make_smart<xeb::BitSet>(8u)));
    // These are assertions and not expectations because later rows use the same expressions. With
    // another class behind them, those rows would check the wrong subject.
    ASSERT_EQ(class_of(arraySet).name(), "RowSetArray");
    ASSERT_EQ(class_of(call(bitSet, "iter")).name(), "RowSetIterator");
    // One row: the class, its exact doc, whether it has the examples annotation, and the names of
    // members without a doc.
    struct Case {
        Class_Generic type;
        char const* doc;
        bool examples;
        std::vector<char const*> undocumented;
    };
    // The first row names `Case` so that the element type of the list can be deduced; the bare
    // braces after it are then converted to that type.
    for (auto const& [type, doc, examples, undocumented] : {
             Case{brindor::Cursor::getClass(),
                  "",
                  false,
                  {"firstRecordODBC", "lastRecordODBC", "nextRecordODBC", "prevRecordODBC", "position"}},
             {brindor::Location::getClass(), "", true, {"__display__", "__tryConvertTo__", "__tryFrom__"}},
             {brindor::Table::getClass(), "", false, {"createKeyValue", "keyValue", "keyValueCount"}},
             {brindor::Field::getClass(),
              "Interface that defines specific API to work with a field in a table.",
              false,
              {"methodText"}},
             {brindor::Link::getClass(), "", false, {"compact", "onDelete"}},
             {brindor::KeyValue::getClass(), "", false, {}},
             {brindor::Type::getClass(),
              "",
              false,
              {"baseType", "category", "derivedTypes", "id", "isFinal", "isInstantiable", "registerBaseType",
               "registerDerivedType", "unregisterDerivedType"}},
             {brindor::QueryResult::getClass(), "", false, {"asCursor", "explanation"}},
             {brindor::RowSet::getClass(), "", false, {"union", "kind"}},
             {class_of(arraySet), "", false, {}},
             {class_of(call(bitSet, "iter")), "", false, {}},
             {brindor::SqlStatement::getClass(), "", false, {"bindBinary", "query"}},
             {brindor::Value::getClass(),
              "This class can be considered as a VARIANT class that can keep value of any kind.\nAn Instance of this "
              "class know its type and size.",
              true,
              {"__tryConvertTo__", "__display__", "__compare__"}},
         }) {
        // The class name labels each failure, since the rows have no other identification in the
        // output.
        std::string const name = type.name().toStdString();
        // The comparison is exact, down to the line break inside the doc of `Value`. A class
        // without a doc is expected to give an empty text.
        EXPECT_EQ(type.doc().toStdString(), doc) << name;
        EXPECT_EQ(type.hasAnnotation(internal::EXAMPLES_ANNOTATION), examples) << name;
        expect_undocumented(type, undocumented);
    }

    // These classes, one of the enum classes of the bindings among them, and their members carry no usage examples.
    std::vector<Class_Generic> const withoutExamples{brindor::KeyValue::getClass(),
                                                     brindor::QueryResult::getClass(),
                                                     brindor::RowSet::getClass(),
                                                     class_of(arraySet),
                                                     class_of(call(bitSet, "iter")),
                                                     brindor::SqlStatement::getClass(),
                                                     Class_Generic::cast(module_member("STORAGE_TYPE")).unwrap()};
    // The enum class is looked up by its name in the module and cast, while the others come from
    // `getClass` or from a value.
    for (Class_Generic const& type : withoutExamples) {
        EXPECT_FALSE(type.hasAnnotation(internal::EXAMPLES_ANNOTATION)) << type.name();
        // Checks one map of members. The keys come from the map itself, so each lookup finds its
        // member. The cast to `I_HasAnnotations` must succeed as well, or the unwrap fails. The
        // label joins class and member, as in `RowSet.union`.
        auto const expectNone = [&type](I_Map_Generic const& members) {
            for (std::string const& member : text_keys_of(members))
                EXPECT_FALSE(I_HasAnnotations::cast(members.get(String(member)).unwrap())
                                 .unwrap()
                                 .hasAnnotation(internal::EXAMPLES_ANNOTATION))
                    << type.name() << "." << member;
        };
        // Methods and properties are held in separate maps, so an example on either kind is
        // noticed only if both are walked.
        expectNone(type.definedMethods());
        expectNone(type.definedProperties());
    }
}
