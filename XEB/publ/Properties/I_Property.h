#pragma once

#include "XEB/publ/Core/I_Unknown.h"
#include "XEB/publ/Core/String.h"
#include "XEB/publ/Core/smart_ptr.h"

namespace xeb {

class I_PropertyContainer;

enum class PROPERTY_TYPE : int32_t {
    kBoolean = 0,
    kLong = 1,
    kString = 2,
    kCollection = 3,
    kInterface = 5,
    /// A string with the number of its language.
    kMethod = 6,
};

/// A setting with a fixed name and one value of one type. The accessors of the other types throw
/// xInternalError. Only the reference count is thread-safe.
class WSHARED_API I_Property : public I_Unknown {
public:
    /// A plain property of the same name and value, without the class of a named property.
    virtual smart_ptr<I_Property> Clone() const = 0;

    virtual PROPERTY_TYPE get_Type() const = 0;
    virtual String const& get_Name() const = 0;

    virtual bool get_Boolean() const = 0;
    virtual void put_Boolean(bool value) = 0;

    virtual int32_t get_Long() const = 0;
    virtual void put_Long(int32_t value) = 0;

    /// A boolean also answers, with "1" or "0".
    virtual String const& get_String() const = 0;
    virtual void put_String(String const& value) = 0;
    /// A null text is ignored.
    virtual void put_String(char16_t const* value) = 0;

    /// A collection also answers, with its container.
    virtual smart_ptr<I_Unknown> get_I_Unknown() const = 0;
    virtual void put_I_Unknown(smart_ptr<I_Unknown> value) = 0;

    virtual smart_ptr<I_PropertyContainer> get_Collection() const = 0;
    /// Makes the collection's own container hold the same property objects; null empties it.
    virtual void put_Collection(smart_ptr<I_PropertyContainer> properties) = 0;
};

/// A new property with a reference count of 0; null for an unknown type or without memory.
/// For a method, `name` is taken as its SQL text.
WSHARED_API I_Property* CreateProperty(PROPERTY_TYPE type, String const& name);

} // namespace xeb
