#pragma once

#include "XEB/publ/Interfaces/I_KeyValue.h"
#include "kernel/sqlite/StoredObject.h"

namespace kernel::sqlite {

/// A key-value: one hidden table of pairs.
class KeyValue final : public StoredObject<I_KeyValue, xKeyValueError> {
public:
    /// The type codes of a key's parts; none for keys of text.
    using Structure = std::vector<uint32_t>;

    using StoredObject::StoredObject;

    /// What every owner does with its key-values. The database is locked.
    static KeyValue* Create(Schema& schema, Catalogue::Id owner, EKeyValueKind kind, String const& name,
                            Structure const& structure, uint64_t options);
    static void Drop(Schema& schema, Catalogue::Id owner, I_KeyValue const* keyValue);
    static std::vector<KeyValue*> OwnedBy(Schema& schema, Catalogue::Id owner);
    static KeyValue* Find(Schema& schema, Catalogue::Id owner, String const& name);

    /// Reads type names that are separated by commas.
    static Structure ParseStructure(std::string_view text);
    /// The entry of the key-value whose pairs a table holds, if it is such a table.
    static std::optional<Catalogue::Id> EntryOf(std::string_view tableName);

    uint64_t get_Size() const override;
    bool get_IsCompressed() const override;
    void put_IsCompressed(bool compressed) override;
    smart_ptr<ArrayOfSimples<uint32_t>> get_KeyStructure() const override;
    EKeyValueKind get_Kind() const override;
    uint64_t get_PairCount() const override;
    smart_ptr<I_Value> MakeNewKeyByStructure() const override;

    smart_ptr<I_Value> Get(String const& key) override { return Get(ToValue(key)); }
    smart_ptr<I_Value> Get(smart_ptr<I_Value> key) override;
    void Insert(String const& key, smart_ptr<I_Value> value) override { Insert(ToValue(key), value); }
    void Insert(smart_ptr<I_Value> key, smart_ptr<I_Value> value) override;
    void Update(String const& key, smart_ptr<I_Value> value) override { Update(ToValue(key), value); }
    void Update(smart_ptr<I_Value> key, smart_ptr<I_Value> value) override;
    void Upsert(String const& key, smart_ptr<I_Value> value) override { Upsert(ToValue(key), value); }
    void Upsert(smart_ptr<I_Value> key, smart_ptr<I_Value> value) override;
    bool Delete(String const& key) override { return Delete(ToValue(key)); }
    bool Delete(smart_ptr<I_Value> key) override;

    bool Diagnose(smart_ptr<I_OStream> report, EVerboseLevel level) override;

private:
    static smart_ptr<I_Value> ToValue(String const& key);

    Structure structure() const;
    TableShape const& shape() const;
    /// The one form in which a key is stored, however it is given.
    Datum StoredKey(smart_ptr<I_Value const> key) const;
    /// Runs `verb`, the table and `rest` with the key, the compression flag and the value as parameters. Tells whether
    /// a pair was written.
    bool Write(char const* verb, char const* rest, I_Value const* key, I_Value const* value);
    /// The value of a row that has the compression flag and the value.
    smart_ptr<I_Value> Read(Query const& pair) const;
};

} // namespace kernel::sqlite
