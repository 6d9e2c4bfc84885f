#include "tests/zelk/support/testing.h"

#include "tests/zelk/capi/capi_testing.h"

#include "tests/zelk/capi/from_c.h"
#include "zelk/callables/closure.h"
#include "zelk/capi/zelk_c.h"
#include "zelk/core/Computed.h"
#include "zelk/core/Error.h"
#include "zelk/objects/object_value.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/Integer.h"

#include <string>
#include <thread>

namespace zelk {
namespace {

using test::handle_of;
using test::taken_error;

TEST(CInterface, IsCallableFromC)
{
    EXPECT_EQ(read_from_c(), 0);
}

TEST(CInterface, KeepsOneErrorSlotForEachThread)
{
    Zelk_Error_Clear();
    _zelk_object* const text = Zelk_String_New_Utf8("many");
    EXPECT_EQ(Zelk_Float_Value(text), 0.0);
    Zelk_DecRef(text);
    ASSERT_NE(Zelk_Error_Occurred(), nullptr);
    std::thread([] { EXPECT_EQ(Zelk_Error_Occurred(), nullptr); }).join();

    _zelk_object* const number = Zelk_Integer_New(7);
    EXPECT_EQ(Zelk_Integer_Value(number), 7);
    EXPECT_NE(Zelk_Error_Occurred(), nullptr) << "a successful read leaves the slot";
    EXPECT_EQ(taken_error(), "Not a 'Float': many.");
    EXPECT_EQ(Zelk_Error_Occurred_Take(), nullptr);
    Zelk_Error_Clear();

    _zelk_object* const error = Zelk_Error_New(nullptr);
    EXPECT_TRUE(Zelk_Error_Check(error));
    EXPECT_EQ(Zelk_Error_Occurred(), nullptr);
    EXPECT_EQ(Zelk_Integer_Value(error), 0);
    EXPECT_EQ(Zelk_Error_Occurred(), error) << "an Error read goes into the slot itself";
    Zelk_Error_Clear();
    Zelk_DecRef(error);

    EXPECT_EQ(Zelk_Error_Message(number), nullptr);
    EXPECT_EQ(taken_error(), "Not an 'Error': 7.");
    Zelk_DecRef(number);

    // An Error's message is answered as the very text that it holds.
    String const message = String::fromUtf16(u"kept");
    Error const holder(message);
    _zelk_object* const read = Zelk_Error_Message(handle_of(holder));
    EXPECT_EQ(read, handle_of(message));
    Zelk_DecRef(read);
}

TEST(CInterface, CountsReferencesOnTheObjectItself)
{
    Zelk_IncRef(nullptr);
    Zelk_DecRef(nullptr);
    EXPECT_EQ(Zelk_NewRef(nullptr), nullptr);
    EXPECT_EQ(Zelk_NONE(), nullptr);
    EXPECT_TRUE(Zelk_None_Check(nullptr));
    Zelk_DecRef(Zelk_TRUE());
    EXPECT_TRUE(Zelk_Boolean_Value(Zelk_TRUE()));

    _zelk_object* const a = Zelk_Integer_New(5);
    _zelk_object* const b = Zelk_Integer_New(5);
    EXPECT_NE(a, b);
    Any const held = internal::share(reinterpret_cast<internal::object_value*>(a));
    Zelk_DecRef(a);
    EXPECT_EQ(Integer::cast(held).unwrap().value(), 5);
    Zelk_DecRef(b);
}

TEST(CInterface, TellsNoneThroughComputedValuesAndWeakReferences)
{
    auto const none = internal::unchecked_cast<I_Callable_Generic>(internal::make_closure([] { return Any(); }));
    Any const lazyNone = Computed_Generic::createInstance(Computed_Generic::Policy::LAZY, none);
    _zelk_object* const target = Zelk_String_New_Utf8("gone");
    _zelk_object* const expired = Zelk_WeakRef_New(target);
    EXPECT_TRUE(Zelk_String_Check(expired));
    Zelk_DecRef(target);

    _zelk_object* const noneObject = handle_of(internal::share<Any>(internal::g_value_none));
    for (_zelk_object* const h : {noneObject, handle_of(lazyNone), expired}) {
        EXPECT_TRUE(Zelk_None_Check(h));
        EXPECT_FALSE(Zelk_String_Check(h));
        EXPECT_FALSE(Zelk_Undefined_Check(h));
    }
    EXPECT_FALSE(Zelk_None_Check(Zelk_UNDEFINED()));
    EXPECT_FALSE(Zelk_None_Check(Zelk_FALSE()));
    Zelk_DecRef(expired);
}

TEST(CInterface, ReadsTextInEachFormAndKeepsItsPointers)
{
    Zelk_Error_Clear();
    _zelk_object* const text = Zelk_String_New_Utf8_Len("a\0b\xF0\x9F\x98\x80", 7);
    uint32_t length = 0;
    char const* const utf8 = Zelk_String_Value_Utf8(text, &length);
    EXPECT_EQ(std::string(utf8, length), std::string("a\0b\xF0\x9F\x98\x80", 7));
    EXPECT_EQ(Zelk_String_Value_Utf8(text, nullptr), utf8);
    char16_t const* const utf16 = Zelk_String_Value_Utf16(text, &length);
    EXPECT_EQ(std::u16string(utf16, length), std::u16string(u"a\0b\U0001F600", 5));

    wchar_t* const wide = Zelk_String_ToWideString(text, &length);
    EXPECT_EQ(std::wstring(wide, length), std::wstring(L"a\0b\U0001F600", 4));
    _zelk_object* const back = Zelk_String_New_WideString_Len(wide, static_cast<int>(length));
    char const* const again = Zelk_String_Value_Utf8(back, &length);
    EXPECT_EQ(std::string(again, length), std::string("a\0b\xF0\x9F\x98\x80", 7));
    Zelk_FreeWideString(wide);
    Zelk_DecRef(back);
    Zelk_DecRef(text);

    for (_zelk_object* const empty :
         {Zelk_String_New_Utf8(nullptr), Zelk_String_New_Utf8_Len("x", 0), Zelk_String_New_WideString_Len(L"x", -1)}) {
        EXPECT_EQ(Zelk_String_Value_Utf8(empty, &length), std::string());
        EXPECT_EQ(empty, handle_of(String()));
        Zelk_DecRef(empty);
    }
    // Wide text beyond Unicode has no UTF-16 form: it is a new empty string, not the shared one.
    for (_zelk_object* const beyond :
         {Zelk_String_New_WideString(L"\x110000"), Zelk_String_New_WideString_Len(L"a\x110000", 2)}) {
        EXPECT_EQ(Zelk_String_Value_Utf8(beyond, &length), std::string());
        EXPECT_NE(beyond, handle_of(String()));
        Zelk_DecRef(beyond);
    }

    length = 99;
    EXPECT_EQ(Zelk_String_Value_Utf8(Zelk_TRUE(), &length), nullptr);
    EXPECT_EQ(length, 99u);
    EXPECT_EQ(taken_error(), "[Zelk_String_Value_Utf8] Not a string: true.");
}

TEST(CInterface, KeepsTheTextOfAnEagerValueAliveForTheThread)
{
    auto const make = internal::unchecked_cast<I_Callable_Generic>(
        internal::make_closure([] { return String(std::string(100, 'x')); }));
    Any const eager = Computed_Generic::createInstance(Computed_Generic::Policy::EAGER, make);
    char const* const text = Zelk_String_Value_Utf8(handle_of(eager), nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), std::string(100, 'x'));
}

TEST(CInterface, MakesByteArraysThatHoldOnlyWhatTheCallerGave)
{
    _zelk_object* const zeros = Zelk_ByteArray_New(nullptr, 64);
    uint32_t length = 0;
    uint8_t const* const data = Zelk_ByteArray_Data(zeros, &length);
    ASSERT_EQ(length, 64u);
    EXPECT_EQ(std::string(reinterpret_cast<char const*>(data), length), std::string(64, '\0'));
    Zelk_DecRef(zeros);

    for (_zelk_object* const empty : {Zelk_ByteArray_New(nullptr, -5), Zelk_ByteArray_NewStatic(nullptr, 10)}) {
        Zelk_ByteArray_Data(empty, &length);
        EXPECT_EQ(length, 0u);
        Zelk_DecRef(empty);
    }
    static uint8_t const image[] = {1, 2, 3};
    _zelk_object* const view = Zelk_ByteArray_NewStatic(image, 3);
    EXPECT_EQ(Zelk_ByteArray_Data(view, &length), image);
    Zelk_DecRef(view);
}

TEST(CInterface, ReadsNumbersThroughTheirClassesCoercion)
{
    Zelk_Error_Clear();
    _zelk_object* const number = Zelk_Float_New(2.5);
    EXPECT_EQ(Zelk_Float_Value(number), 2.5);
    EXPECT_TRUE(Zelk_Float_Check(number));
    EXPECT_FALSE(Zelk_Integer_Check(number));
    Zelk_DecRef(number);
    _zelk_object* const text = Zelk_String_New_Utf8("many");
    EXPECT_EQ(Zelk_Integer_Value(text), 0);
    EXPECT_EQ(taken_error(), "[Zelk_ToInt64] Not an integer: many.");
    Zelk_DecRef(text);
}

} // namespace
} // namespace zelk
