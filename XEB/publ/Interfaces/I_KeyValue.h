#pragma once

#include "XEB/publ/Core/Array.h"
#include "XEB/publ/Core/String.h"
#include "XEB/publ/Core/smart_ptr.h"
#include "XEB/publ/Interfaces/KernelEnums.h"
#include "XEB/publ/Storage/I_Storage.h"

namespace xeb {

class I_Database;
class I_OStream;
class I_Value;

/// A store of values by key, owned by a database, a table or a link.
///
/// A text and a string value with that text are the same key. A structured key is a compound or an array of its
/// parts, or their texts joined by the database's key delimiter. The rules of `I_Database` hold.
class WSHARED_API I_KeyValue : public I_Storage {
public:
    virtual smart_ptr<I_Database> get_Database() const = 0;
    /// Negative for a temporary key-value.
    virtual int32_t get_ID() const = 0;
    /// Whether values are compressed as they are stored.
    virtual bool get_IsCompressed() const = 0;
    virtual void put_IsCompressed(bool compressed) = 0;
    virtual bool get_IsTemporary() const = 0;
    /// The type codes of a key's parts; null for keys of text.
    virtual smart_ptr<ArrayOfSimples<uint32_t>> get_KeyStructure() const = 0;
    virtual EKeyValueKind get_Kind() const = 0;
    virtual String const& get_Name() const = 0;
    virtual uint64_t get_PairCount() const = 0;
    /// A blank key to fill in: a compound of the parts, or a text.
    virtual smart_ptr<I_Value> MakeNewKeyByStructure() const = 0;

    /// A new value of the type that was stored; null when the key is not there.
    virtual smart_ptr<I_Value> Get(String const& key) = 0;
    virtual smart_ptr<I_Value> Get(smart_ptr<I_Value> key) = 0;
    /// Throws `xKeyValueError` when the key is there.
    virtual void Insert(String const& key, smart_ptr<I_Value> value) = 0;
    virtual void Insert(smart_ptr<I_Value> key, smart_ptr<I_Value> value) = 0;
    /// Throws `xKeyValueError` when the key is not there.
    virtual void Update(String const& key, smart_ptr<I_Value> value) = 0;
    virtual void Update(smart_ptr<I_Value> key, smart_ptr<I_Value> value) = 0;
    virtual void Upsert(String const& key, smart_ptr<I_Value> value) = 0;
    virtual void Upsert(smart_ptr<I_Value> key, smart_ptr<I_Value> value) = 0;
    /// Tells whether the key was there.
    virtual bool Delete(String const& key) = 0;
    virtual bool Delete(smart_ptr<I_Value> key) = 0;

    /// As for the database.
    virtual bool Diagnose(smart_ptr<I_OStream> report, EVerboseLevel level) = 0;

    ~I_KeyValue() override;
};

} // namespace xeb
