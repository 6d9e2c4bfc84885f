/*
 * Carries out the calls on a string handle by passing them to the implementation object in
 * `m_imp`, which the handle owns and deletes. Reads go through the const `Imp`, which falls back
 * on the shared empty string when a move has left the handle bare. Changes go through the other
 * `Imp`, which makes a fresh implementation first. New implementations come from the factory in
 * `sFactory`, so that slot has to be filled before the first string is made and stay filled until
 * the strings that should free their text are gone.
 */
#include "XEB/publ/Core/String.h"

#include "XEB/publ/Core/EmptyString_Singleton.h"
#include "XEB/publ/Core/I_String.h"
#include "XEB/publ/Core/Slots.h"
#include "XEB/publ/Core/TextView.h"

namespace xeb {
namespace {

// Reads the slot at each call and keeps no copy, so a string made later uses whatever factory is
// installed at that moment.
I_StringFactory const& Factory()
{
    return *internal::RequireSlot(String::sFactory);
}

// Reduces an order of any size to -1, 0 or 1: 7 gives 1 - 0 = 1, and -300 gives 0 - 1 = -1. A bare
// cast to 16 bits would turn 65536 into 0 and so report two different texts as equal.
int16_t SignOf(int32_t order)
{
    return static_cast<int16_t>((order > 0) - (order < 0));
}

} // namespace

// `constinit` guarantees that these hold their values before any dynamic initializer runs, so a
// static object that uses strings early sees a null slot, and a factory installed early is not
// overwritten afterwards.
constinit I_StringFactory* String::sFactory = nullptr;
constinit int32_t String::sFactoryConsumersCount = 0;
constinit char16_t const* String::sEmptyPtr = nullptr;
constinit char const* String::sEmptyPtrA = nullptr;

// Unlike a moved-from string, a default one has an implementation of its own from the start; both
// read as empty.
String::String() : m_imp(Factory().CreateString(nullptr)) {}

String::String(char const* text, int32_t length, char const* encoding, EStringImpType kind)
    : m_imp(Factory().CreateString(text, length, encoding, kind))
{}

String::String(char const* text, int32_t length, I_Converter* converter, EStringImpType kind)
    : m_imp(Factory().CreateString(text, length, converter, kind))
{}

String::String(char16_t const* text, int32_t length) : m_imp(Factory().CreateString(text, length)) {}

String::String(char16_t const* begin, char16_t const* end) : m_imp(Factory().CreateString(begin, end)) {}

// The length travels with the pointer because a view need not end in a NUL. `LengthOf` throws for
// a size above 2147483647 before anything has been allocated.
String::String(std::string_view text) : String(text.data(), LengthOf(text)) {}

String::String(std::u16string_view text) : String(text.data(), LengthOf(text)) {}

String::String(int32_t capacity, char fill, int32_t count) : m_imp(Factory().CreateString(capacity, fill, count)) {}

String::String(int32_t capacity, char16_t fill, int32_t count) : m_imp(Factory().CreateString(capacity, fill, count)) {}

// Reads the source through the const `Imp`: copying a moved-from string clones the shared empty
// one and leaves the source bare.
String::String(String const& other) : m_imp(other.Imp().Clone()) {}

String::~String()
{
    // A string in static storage can die after the factory has gone; it then skips the delete,
    // which would need the library that implements the text. For a moved-from string the delete
    // meets a null pointer and does nothing.
    if (sFactory)
        delete m_imp;
}

// Leaves a null `m_imp` as it is, so reading a moved-from string neither allocates nor changes the
// handle. The shared string's own pointer is dereferenced without a check and must therefore never
// be null.
I_String const& String::Imp() const
{
    return m_imp ? *m_imp : *sEmpty().m_imp;
}

I_String& String::Imp()
{
    // Revives a moved-from string before it is changed. If the factory call throws, `m_imp` is
    // still null and the handle still reads as empty.
    if (!m_imp)
        m_imp = Factory().CreateString(nullptr);
    return *m_imp;
}

String const& String::sEmpty()
{
    return EmptyString_Singleton::Instance()->get_String();
}

// The shared string is destroyed like any other, so its implementation is deleted only while
// `sFactory` is still filled. References obtained from `sEmpty` must not be used after this call.
void String::Cleanup()
{
    EmptyString_Singleton::CleanUp();
}

char16_t const* String::end() const
{
    // For a text of 5 units the result is `begin() + 5`, the position of the terminator. A null
    // start gives a null end, so a range loop over it runs zero times. Both pointers lose their
    // meaning when the string changes.
    char16_t const* const text = begin();
    return text ? text + length() : nullptr;
}

String& String::operator+=(char16_t unit)
{
    Imp().append(unit);
    return *this;
}

// Takes no encoding, unlike the constructors; bytes in another encoding have to come in through a
// constructor that accepts an encoding name or a converter.
String& String::setTo(char const* text, int32_t length)
{
    Imp().setTo(text, length);
    return *this;
}

String& String::setTo(char16_t const* text, int32_t length)
{
    Imp().setTo(text, length);
    return *this;
}

String& String::setTo(String const& other)
{
    // Works on the implementation the handle already has, where the copy constructor clones a new
    // one. When a string is assigned to itself, the implementation receives its own address as the
    // argument; the same holds for `append`, `insert` and `replace`.
    Imp().setTo(&other.Imp());
    return *this;
}

String& String::append(char const* text, int32_t length)
{
    Imp().append(text, length);
    return *this;
}

String& String::append(char16_t const* text, int32_t length)
{
    Imp().append(text, length);
    return *this;
}

String& String::append(String const& other)
{
    Imp().append(&other.Imp());
    return *this;
}

int32_t String::compare(char const* text, int32_t length) const
{
    return Imp().compare(text, length);
}

int32_t String::compare(char16_t const* text, int32_t length) const
{
    return Imp().compare(text, length);
}

int32_t String::compare(String const& other) const
{
    // Either side may be moved-from; the const `Imp` puts the shared empty string in its place, so
    // two such strings compare the way empty ones do.
    return Imp().compare(&other.Imp());
}

int32_t String::caseCompare(char const* text, int32_t length, uint32_t options) const
{
    return Imp().caseCompare(text, length, options);
}

int32_t String::caseCompare(char16_t const* text, int32_t length, uint32_t options) const
{
    return Imp().caseCompare(text, length, options);
}

int32_t String::caseCompare(String const& other, uint32_t options) const
{
    return Imp().caseCompare(&other.Imp(), options);
}

bool String::startsWith(String const& other) const
{
    return Imp().startsWith(&other.Imp());
}

bool String::endsWith(String const& other) const
{
    return Imp().endsWith(&other.Imp());
}

int32_t String::length() const
{
    return Imp().length();
}

int32_t String::getCapacity() const
{
    return Imp().getCapacity();
}

bool String::isEmpty() const
{
    return Imp().isEmpty();
}

bool String::isSingleByte() const
{
    return Imp().isSingleByte();
}

// The pointer belongs to the implementation, not to the handle. A move hands the implementation
// over, so after `a = std::move(b)` a pointer taken from `b` earlier refers to the text that `a`
// now holds.
char16_t const* String::c_str() const
{
    return Imp().c_str();
}

char const* String::getBufferA(char const* encoding) const
{
    return Imp().getBufferA(encoding);
}

std::string_view String::bytes(char const* encoding) const
{
    return Imp().bytes(encoding);
}

// Must be paired with `releaseBuffer`. If the writer puts down 12 units and no NUL, the release
// needs the count 12, since -1 looks for a terminator.
char16_t* String::getBuffer(int32_t size)
{
    return Imp().getBuffer(size);
}

String& String::releaseBuffer(int32_t length)
{
    Imp().releaseBuffer(length);
    return *this;
}

char* String::getBufferA(int32_t size)
{
    return Imp().getBufferA(size);
}

String& String::releaseBufferA(int32_t length)
{
    Imp().releaseBufferA(length);
    return *this;
}

// Goes through the non-const `Imp`, so a moved-from string first gets an implementation that can
// hand over a block.
char16_t* String::getBufferOwnership()
{
    return Imp().getBufferOwnership();
}

char* String::getBufferOwnershipA()
{
    return Imp().getBufferOwnershipA();
}

String& String::setInt(int32_t value)
{
    Imp().setInt(value);
    return *this;
}

String& String::setUInt(uint32_t value)
{
    Imp().setUInt(value);
    return *this;
}

String& String::setLLong(int64_t value)
{
    Imp().setLLong(value);
    return *this;
}

String& String::setULLong(uint64_t value)
{
    Imp().setULLong(value);
    return *this;
}

String& String::setIntAsHex(int32_t value)
{
    Imp().setIntAsHex(value);
    return *this;
}

String& String::setLLongAsHex(int64_t value)
{
    Imp().setLLongAsHex(value);
    return *this;
}

String& String::setDouble(double value)
{
    Imp().setDouble(value);
    return *this;
}

String& String::addInt(int32_t value)
{
    Imp().addInt(value);
    return *this;
}

String& String::addUInt(uint32_t value)
{
    Imp().addUInt(value);
    return *this;
}

String& String::addLLong(int64_t value)
{
    Imp().addLLong(value);
    return *this;
}

String& String::addULLong(uint64_t value)
{
    Imp().addULLong(value);
    return *this;
}

String& String::addDouble(double value)
{
    Imp().addDouble(value);
    return *this;
}

int32_t String::parseInt() const
{
    return Imp().parseInt();
}

uint32_t String::parseUInt() const
{
    return Imp().parseUInt();
}

int64_t String::parseLLong() const
{
    return Imp().parseLLong();
}

uint64_t String::parseULLong() const
{
    return Imp().parseULLong();
}

double String::parseDouble() const
{
    return Imp().parseDouble();
}

String String::mid(int32_t start, int32_t count) const
{
    // The implementation returns a new object by raw pointer. The private `Adopt` constructor
    // takes it over without cloning, and as it cannot throw, the object always finds an owner.
    // `left` and `right` work the same way.
    return String(Adopt{}, Imp().mid(start, count));
}

String String::left(int32_t count) const
{
    return String(Adopt{}, Imp().left(count));
}

String String::right(int32_t count) const
{
    return String(Adopt{}, Imp().right(count));
}

String& String::insert(int32_t position, String const& other)
{
    Imp().insert(position, &other.Imp());
    return *this;
}

String& String::remove(int32_t start, int32_t count)
{
    Imp().remove(start, count);
    return *this;
}

String& String::replace(int32_t start, int32_t count, String const& other)
{
    Imp().replace(start, count, &other.Imp());
    return *this;
}

String& String::clear()
{
    Imp().clear();
    return *this;
}

// Returns the answer and not the handle, so unlike its neighbours it cannot be chained.
bool String::truncate(int32_t length)
{
    return Imp().truncate(length);
}

String& String::reverse()
{
    Imp().reverse();
    return *this;
}

String& String::trim()
{
    Imp().trim();
    return *this;
}

String& String::toUpper()
{
    Imp().toUpper();
    return *this;
}

String& String::toLower()
{
    Imp().toLower();
    return *this;
}

int32_t String::find(char16_t const* text, int32_t start) const
{
    return Imp().find(text, start);
}

int32_t String::find(char16_t unit, int32_t start) const
{
    return Imp().find(unit, start);
}

int32_t String::reverseFind(char16_t unit) const
{
    return Imp().reverseFind(unit);
}

int32_t String::findOneOf(char const* units, int32_t start) const
{
    return Imp().findOneOf(units, start);
}

int32_t String::findOneOf(char16_t const* units, int32_t start) const
{
    return Imp().findOneOf(units, start);
}

int32_t String::indexOf(String const& other) const
{
    return Imp().indexOf(&other.Imp());
}

char16_t String::charAt(int32_t index) const
{
    return Imp().charAt(index);
}

String& String::setCharAt(int32_t index, char unit)
{
    Imp().setCharAt(index, unit);
    return *this;
}

String& String::setCharAt(int32_t index, char16_t unit)
{
    Imp().setCharAt(index, unit);
    return *this;
}

String& String::addXmlEncoding()
{
    Imp().addXmlEncoding();
    return *this;
}

String& String::removeXmlEncoding()
{
    Imp().removeXmlEncoding();
    return *this;
}

String& String::addJsonEncoding()
{
    Imp().addJsonEncoding();
    return *this;
}

String& String::escape(char16_t unit)
{
    Imp().escape(unit);
    return *this;
}

// The caseless branch leaves `options` at 0, so the order does not depend on a language. For "abc"
// and "ABD", matching case gives 1, because 'a' (0x61) is above 'A' (0x41); without case it gives
// -1, because c comes before d.
int16_t StringCompare(String const& left, String const& right, bool matchCase)
{
    return SignOf(matchCase ? left.compare(right) : left.caseCompare(right));
}

// `length` has no default here; pass -1 for text that ends in a NUL.
int16_t StringCompare(String const& left, char16_t const* right, int32_t length, bool matchCase)
{
    return SignOf(matchCase ? left.compare(right, length) : left.caseCompare(right, length));
}

} // namespace xeb
