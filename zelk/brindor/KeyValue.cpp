#include "zelk/brindor/KeyValue.h"

#include "XEB/publ/Interfaces/I_Database.h"
#include "XEB/publ/Storage/I_OStream.h"
#include "zelk/brindor/Database.h"
#include "zelk/brindor/FIELD_TYPE.h"
#include "zelk/brindor/KEYVALUE_KIND.h"
#include "zelk/brindor/VERBOSE_LEVEL.h"
#include "zelk/brindor/Value.h"
#include "zelk/brindor/diagnosis.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/List.h"

namespace zelk::brindor {
namespace {

using xeb::I_KeyValue;
using xeb::I_Value;
using xeb::smart_ptr;

/// What `get` answers: the value, or for a key that is missing a null Boolean.
template <class Key>
Value get(KeyValue const& self, Key const& key)
{
    return Value(self.getKeyValuePtr()->Get(key));
}

List<FIELD_TYPE> key_structure(KeyValue const& self)
{
    List<FIELD_TYPE> types;
    auto const keyValue = self.getKeyValuePtr();
    if (auto const structure = keyValue->get_KeyStructure())
        for (uint32_t index = 0; index < structure->get_Count(); ++index)
            types.append(FIELD_TYPE(static_cast<FIELD_TYPE::Value>((*structure)[index]))).unwrap();
    return types;
}

Tuple<Boolean, zelk::String> diagnose(KeyValue const& self, xeb::EVerboseLevel level)
{
    auto const keyValue = self.getKeyValuePtr();
    return diagnosis([&](smart_ptr<xeb::I_OStream> const& report) { return keyValue->Diagnose(report, level); });
}

// The kernel's two forms of each member: by a key value, and by a key text.
template <class R, class... Rest>
using by_value = R (I_KeyValue::*)(smart_ptr<I_Value>, Rest...);
template <class R, class... Rest>
using by_text = R (I_KeyValue::*)(xeb::String const&, Rest...);

constexpr auto DELETE_VALUE = static_cast<by_value<bool>>(&I_KeyValue::Delete);
constexpr auto DELETE_TEXT = static_cast<by_text<bool>>(&I_KeyValue::Delete);
constexpr auto INSERT_VALUE = static_cast<by_value<void, smart_ptr<I_Value>>>(&I_KeyValue::Insert);
constexpr auto INSERT_TEXT = static_cast<by_text<void, smart_ptr<I_Value>>>(&I_KeyValue::Insert);
constexpr auto UPDATE_VALUE = static_cast<by_value<void, smart_ptr<I_Value>>>(&I_KeyValue::Update);
constexpr auto UPDATE_TEXT = static_cast<by_text<void, smart_ptr<I_Value>>>(&I_KeyValue::Update);
constexpr auto UPSERT_VALUE = static_cast<by_value<void, smart_ptr<I_Value>>>(&I_KeyValue::Upsert);
constexpr auto UPSERT_TEXT = static_cast<by_text<void, smart_ptr<I_Value>>>(&I_KeyValue::Upsert);

char const* const DELETE_DOC = "DELETE the KEY-VALUE pair specified by the inKey.";
char const* const GET_DOC = "Returns VALUE associated with the given inKey.";
char const* const INSERT_DOC = "INSERT KEY-VALUE pair into KeyValue store.";
char const* const UPDATE_DOC = "UPDATE VALUE for KEY in KeyValue store.";
char const* const UPSERT_DOC = "INSERT KEY-VALUE pair or UPDATE VALUE for KEY in KeyValue store if KEY exist.";

} // namespace

Class<KeyValue> const& KeyValue::getClass()
{
    return describe_once<KeyValue>([](class_builder& type) {
        type.module("brindor")
            .abstract()
            .extends<I_HasName, I_RuntimeOnly>()
            .methods_abstract(abstract_method(Any::$__init__))
            .methods(method("delete", DELETE_VALUE, "self, key").doc(DELETE_DOC),
                     method("delete", DELETE_TEXT, "self, key").doc(DELETE_DOC),
                     method("diagnose", diagnose, "self, level")
                         .defaults(VERBOSE_LEVEL(VERBOSE_LEVEL::Normal))
                         .doc("Performs diagnose of the KeyValue."),
                     method("get", get<smart_ptr<I_Value>>, "self, key").doc(GET_DOC),
                     method("get", get<xeb::String>, "self, key").doc(GET_DOC),
                     method("insert", INSERT_VALUE, "self, key, value").doc(INSERT_DOC),
                     method("insert", INSERT_TEXT, "self, key, value").doc(INSERT_DOC),
                     method("makeNewKeyByStructure", &I_KeyValue::MakeNewKeyByStructure)
                         .doc("Creates a new I_Value following KeyStructure rules."),
                     method("update", UPDATE_VALUE, "self, key, value").doc(UPDATE_DOC),
                     method("update", UPDATE_TEXT, "self, key, value").doc(UPDATE_DOC),
                     method("upsert", UPSERT_VALUE, "self, key, value").doc(UPSERT_DOC),
                     method("upsert", UPSERT_TEXT, "self, key, value").doc(UPSERT_DOC))
            .override_properties<I_HasName>(property(I_HasName::$$name).getter(&I_KeyValue::get_Name))
            .properties(
                property<Boolean>("compressed")
                    .getter(&I_KeyValue::get_IsCompressed)
                    .setter(&I_KeyValue::put_IsCompressed)
                    .doc("TRUE if the KeyValue must use compression for its data."),
                property<Database>("database")
                    .getter(&I_KeyValue::get_Database)
                    .doc("Database to which belongs this KeyValue object."),
                property<Int32>("id").getter(&I_KeyValue::get_ID).doc("Unique ID of this KeyValue object."),
                property<Boolean>("isTemporary")
                    .getter(&I_KeyValue::get_IsTemporary)
                    .doc("TRUE if the KeyValue is temporary."),
                property<List<FIELD_TYPE>>("keyStructure").getter(key_structure).doc("Array of allowed Field Types."),
                property<KEYVALUE_KIND>("kind").getter(&I_KeyValue::get_Kind).doc("Kind of a KeyValue object."),
                property<UInt64>("pairCount")
                    .getter(&I_KeyValue::get_PairCount)
                    .doc("Count of KEY-VALUE pairs in this store."))
            .fields($_keyvalue);
    });
}

} // namespace zelk::brindor
