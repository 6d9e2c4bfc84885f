#include "tests/zelk/support/testing.h"

#include "tests/zelk/capi/capi_testing.h"

#include "zelk/callables/closure.h"
#include "zelk/capi/zelk_c.h"
#include "zelk/collections/List.h"
#include "zelk/core/Computed.h"
#include "zelk/core/Error.h"
#include "zelk/objects/object_value.h"
#include "zelk/types/Boxed.h"
#include "zelk/values/Integer.h"

#include <string>
#include <vector>

namespace zelk {
namespace {

using test::adopted;
using test::error_message;
using test::handle_of;
using test::taken_error;

Any counter()
{
    static Class_Generic const type = [] {
        internal::class_builder builder("CapiCounter");
        builder.fields(field("_count", Integer::getType)).properties(property("count").reads("_count"));
        return builder.define().unwrap();
    }();
    return type();
}

TEST(CInterfaceMembers, ReadFailuresAsValuesAndWritesIntoTheSlot)
{
    Zelk_Error_Clear();
    Any const object = counter();
    _zelk_object* const h = handle_of(object);
    Any const missing = adopted(Zelk_GetFieldValue(h, "_missing"));
    EXPECT_THAT(error_message(missing), testing::HasSubstr("A field not found"));
    EXPECT_EQ(Zelk_Error_Occurred(), nullptr);
    EXPECT_EQ(Zelk_GetFieldValue_Int64(h, "_missing"), 0);
    EXPECT_THAT(taken_error(), testing::HasSubstr("A field not found"));

    Zelk_SetFieldValue_Utf8(h, "_count", "many");
    EXPECT_THAT(taken_error(), testing::HasSubstr("doesn't match"));
    Zelk_SetFieldValue_Utf8(h, "_count", "many");
    Zelk_SetFieldValue_Int64(h, "_count", 7);
    EXPECT_EQ(Zelk_Error_Occurred(), nullptr) << "a successful write empties the slot";
    EXPECT_EQ(Zelk_GetPropertyValue_Int64(h, "count"), 7);
    EXPECT_EQ(Zelk_GetFieldValue_Double(h, "_count"), 7.0);
    Zelk_SetPropertyValue_Int64(h, "count", 8);
    EXPECT_THAT(taken_error(), testing::HasSubstr("read-only"));
}

TEST(CInterfaceSequences, ReadElementsByIndexAndTheirErrors)
{
    Zelk_Error_Clear();
    _zelk_object* const list = Zelk_List_New();
    _zelk_object* const one = Zelk_Integer_New(1);
    _zelk_object* const word = Zelk_String_New_Utf8("two");
    EXPECT_EQ(Zelk_List_Append(list, one), nullptr);
    EXPECT_EQ(Zelk_List_Append(list, word), nullptr);
    EXPECT_EQ(Zelk_Sequence_Length(list), 2);
    EXPECT_EQ(Zelk_Sequence_At_Int64(list, 0), 1);
    Any const last = adopted(Zelk_Sequence_At(list, -1));
    EXPECT_EQ(handle_of(last), word);

    Any const outside = adopted(Zelk_Sequence_At(list, 99));
    EXPECT_THAT(error_message(outside), testing::HasSubstr("Index out of range"));
    EXPECT_EQ(Zelk_Error_Occurred(), nullptr);
    EXPECT_EQ(Zelk_Sequence_AtOr_Int64(list, 99, 7), 7);
    EXPECT_EQ(Zelk_Sequence_At_Int64(list, 99), 0);
    EXPECT_THAT(taken_error(), testing::HasSubstr("Index out of range"));

    EXPECT_EQ(Zelk_Sequence_Length(one), 0);
    EXPECT_EQ(taken_error(), "Not an 'I_Sequence': 1.");
    _zelk_object* const appended = Zelk_List_Append(one, word);
    EXPECT_EQ(error_message(adopted(appended)), "Not a 'List': 1.");
    Zelk_Error_Clear();

    _zelk_object* const text = Zelk_String_New_Utf8("ab");
    EXPECT_EQ(Zelk_Sequence_At_Int64(text, 1), 'b');
    // Outside a text or a byte array, no fallback is the number 0; outside a list it is no element.
    uint8_t const data[] = {'A', 'B'};
    _zelk_object* const bytes = Zelk_ByteArray_New(data, 2);
    for (_zelk_object* units : {text, bytes}) {
        Any const zero = adopted(Zelk_Sequence_AtOr(units, 5, nullptr));
        EXPECT_EQ(zero, 0) << zero;
    }
    EXPECT_EQ(Zelk_Sequence_AtOr(list, 5, nullptr), nullptr);
    EXPECT_EQ(Zelk_Error_Occurred(), nullptr);

    // A boxed native sequence answers from its own items.
    Any const boxed = Boxed<std::vector<int64_t>>(std::vector<int64_t>{5, 6});
    EXPECT_EQ(Zelk_Sequence_Length(handle_of(boxed)), 2);
    EXPECT_EQ(Zelk_Sequence_At_Int64(handle_of(boxed), -1), 6);
    EXPECT_EQ(Zelk_Sequence_AtOr_Int64(handle_of(boxed), 2, 7), 7);
    EXPECT_EQ(Zelk_Sequence_Length(handle_of(Boxed<int64_t>(5))), 0);
    EXPECT_EQ(taken_error(), "Not an 'I_Sequence': <long 5>.");
    Zelk_DecRef(bytes);
    Zelk_DecRef(text);
    Zelk_DecRef(word);
    Zelk_DecRef(one);
    Zelk_DecRef(list);
}

TEST(CInterfaceSequences, AnErrorThatALazyContainerGivesGoesIntoTheSlot)
{
    Zelk_Error_Clear();
    auto const failing =
        internal::unchecked_cast<I_Callable_Generic>(internal::make_closure([]() -> Any { return Error("gone"); }));
    Any const lazy = Computed_Generic::createInstance(Computed_Generic::Policy::LAZY, failing);
    _zelk_object* const item = Zelk_Integer_New(1);

    Any const element = adopted(Zelk_Sequence_At(handle_of(lazy), 0));
    EXPECT_EQ(handle_of(element), handle_of(lazy)) << "the element readers give back the handle passed";
    EXPECT_EQ(taken_error(), "gone");

    Any const appended = adopted(Zelk_List_Append(handle_of(lazy), item));
    EXPECT_TRUE(Zelk_Error_Check(handle_of(appended)));
    EXPECT_EQ(handle_of(appended), Zelk_Error_Occurred()) << "append answers the Error itself";
    EXPECT_EQ(taken_error(), "gone");
    Zelk_DecRef(item);
}

TEST(CInterfaceSequences, BindEveryLetterAndCheckTheCount)
{
    Zelk_Error_Clear();
    Any const items = List<Any>{
        Boolean(true), Integer(0x1'2345'6789), Integer(-2), Float(1.5), String("s"), String("u\U0001F600").sliced(0, 1),
        Integer(3)};
    bool b = false;
    int8_t c = 0;
    int16_t t = 0;
    int32_t l = 0;
    int64_t h = 0;
    float f = 0;
    double d = 0;
    char const* s = nullptr;
    char16_t const* u = nullptr;
    _zelk_object* o = nullptr;
    ASSERT_FALSE(
        Zelk_Sequence_Bind_Variadic(handle_of(items), 'b', &b, 'L', &l, 'x', 'c', &c, 'd', &d, 's', &s, 'u', &u, 0));
    EXPECT_EQ(taken_error(), "Arguments count mismatch.");
    EXPECT_TRUE(b);
    EXPECT_EQ(l, 0x2345'6789);
    EXPECT_EQ(c, -2);
    EXPECT_EQ(d, 1.5);
    EXPECT_STREQ(s, "s");
    EXPECT_EQ(std::u16string(u), u"u");

    EXPECT_TRUE(
        Zelk_Sequence_Bind_Variadic(handle_of(items), 'b', &b, 'H', &h, 'T', &t, 'f', &f, 's', &s, 'u', &u, 'o', &o, 0))
        << taken_error();
    EXPECT_EQ(h, 0x1'2345'6789);
    EXPECT_EQ(t, -2);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(Zelk_Integer_Value(o), 3);
    Zelk_DecRef(o);

    EXPECT_FALSE(Zelk_Sequence_Bind_Variadic(handle_of(items), 's', &s, 'i', &l, 0));
    EXPECT_EQ(taken_error(), "[Zelk_String_Value_Utf8] Not a string: true.");
    _zelk_object* const empty = Zelk_List_New();
    EXPECT_TRUE(Zelk_Sequence_Bind_Variadic(empty, 0));
    Zelk_DecRef(empty);
}

TEST(CInterfaceSequences, ShareOneTupleFactory)
{
    EXPECT_NE(Zelk_Tuple_Factory(), nullptr);
    EXPECT_EQ(Zelk_Tuple_Factory(), Zelk_Tuple_Factory());
    _zelk_object* const list = Zelk_List_New();
    EXPECT_TRUE(Zelk_List_Check(list));
    EXPECT_FALSE(Zelk_Tuple_Check(list));
    Zelk_DecRef(list);
}

} // namespace
} // namespace zelk
