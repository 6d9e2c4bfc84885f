#pragma once

#include "XEB/publ/Core/Enums.h"
#include "XEB/publ/Core/I_Unknown.h"
#include "XEB/publ/Core/String.h"
#include "XEB/publ/Core/smart_ptr.h"

namespace xeb {

class I_Database;

/// A type that the user defined in a database. The rules of `I_Database` hold.
class WSHARED_API I_Type : public I_Unknown {
public:
    virtual int32_t get_ID() const = 0;
    virtual TYPE_CATEGORY get_Category() const = 0;
    virtual smart_ptr<I_Database> get_Database() const = 0;
    virtual bool get_IsRemote() const = 0;
    /// The most characters that a value's text has: for an enumerated type, those of its longest item name.
    virtual uint32_t get_MaxChars() const = 0;
    uint32_t get_MaxLength() const { return get_MaxChars(); }
    virtual String const& get_Name() const = 0;
    virtual void put_Name(String const& name) = 0;
    virtual bool get_IsInstantiable() const = 0;
    virtual void put_IsInstantiable(bool instantiable) = 0;
    /// No type can be derived from a final one.
    virtual bool get_IsFinal() const = 0;
    virtual void put_IsFinal(bool isFinal) = 0;
    /// Grows with every change to the type.
    virtual uint32_t get_Timestamp() const = 0;
    /// The text of the default; empty when there is none.
    virtual String const& get_DefaultValue() const = 0;
    virtual void put_DefaultValue(String const& text) = 0;

    /// Makes this type a derived type of `base`; null leaves it without a base. A type cannot derive from itself,
    /// however indirectly.
    virtual void RegisterBaseType(smart_ptr<I_Type> base) = 0;
    virtual smart_ptr<I_Type> get_BaseType() const = 0;
    virtual void RegisterDerivedType(smart_ptr<I_Type> derived) = 0;
    virtual void UnregisterDerivedType(smart_ptr<I_Type> derived) = 0;
    virtual uint16_t get_DerivedTypeCount() const = 0;
    /// This index starts at 0.
    virtual smart_ptr<I_Type> get_DerivedType(uint16_t index) const = 0;

    ~I_Type() override;
};

} // namespace xeb
