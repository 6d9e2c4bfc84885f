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
#include "zelk/classes/Class.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/internal/member_builder.h"
#include "zelk/modules/class_of.h"

#include <vector>

using namespace zelk;
using namespace zelk::test;

namespace {

/// The doc of a method or property that the class defines itself, and whether it carries examples.
std::pair<std::string, bool> own_member_doc(Class_Generic const& type, char const* name)
{
    if (auto const methods = type.definedMethods(); methods.contains(String(name)).unwrap()) {
        Any const method = methods.get(String(name)).unwrap();
        return {I_HasDoc::cast(method).unwrap().doc().toStdString(),
                I_HasAnnotations::cast(method).unwrap().hasAnnotation(internal::EXAMPLES_ANNOTATION)};
    }
    auto const property = Property::cast(type.definedProperties().get(String(name)).unwrap()).unwrap();
    return {property.doc().toStdString(), property.hasAnnotation(internal::EXAMPLES_ANNOTATION)};
}

} // namespace

TEST(Documentation, GivesAClassOrMemberADocAndExamplesOnlyWhereItsDescriptionHasThem)
{
    auto const arraySet = brindor::RowSet(xeb::MakeNewRowSet(xeb::make_smart<xeb::ArraySet>(0u)));
    auto const bitSet = brindor::RowSet(xeb::MakeNewRowSet(xeb::make_smart<xeb::BitSet>(8u)));
    ASSERT_EQ(class_of(arraySet).name(), "RowSetArray");
    ASSERT_EQ(class_of(call(bitSet, "iter")).name(), "RowSetIterator");
    struct Case {
        Class_Generic type;
        char const* doc;
        bool examples;
        std::vector<char const*> undocumented; ///< own members without a doc or examples
    };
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
         }) {
        std::string const name = type.name().toStdString();
        EXPECT_EQ(type.doc().toStdString(), doc) << name;
        EXPECT_EQ(type.hasAnnotation(internal::EXAMPLES_ANNOTATION), examples) << name;
        for (char const* member : undocumented)
            EXPECT_EQ(own_member_doc(type, member), std::make_pair(std::string(), false)) << name << "." << member;
    }
}
