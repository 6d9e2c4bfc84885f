/*
 * Answers the storage half of an interface for an object that lives inside its database. Flushing
 * and the read-only state come from the database, existing and being open are one and the same,
 * and requests that would need a file of its own are refused.
 */
#pragma once

#include "kernel/sqlite/Part.h"
#include "kernel/sqlite/SchemaObject.h"

namespace kernel::sqlite {

/// A schema object whose `Interface` is also a storage. It has no files of its own: it is opened, closed and flushed
/// with its database.
template <class Interface, class Dropped>
class StoredObject : public Part<Interface>, public SchemaObject<Dropped> {
public:
    StoredObject(Schema& schema, Catalogue::Id entry)
        : Part<Interface>(schema.database()), SchemaObject<Dropped>(schema, entry)
    {}

    bool get_Exists() const override { return this->IsThere(); }
    bool get_IsOpen() const override { return this->IsThere(); }
    bool get_IsReadOnly() const override { return get_Database()->get_IsReadOnly(); }
    void put_IsReadOnly(bool) override { RefuseOwnFiles(); }
    void Create() override { RefuseOwnFiles(); }
    void Open() override { RefuseOwnFiles(); }
    void Close() override { RefuseOwnFiles(); }
    void ThrowOut() override { RefuseOwnFiles(); }
    using Interface::Flush;
    // Declaring this would hide any other Flush of the interface, hence the using-declaration
    // above.
    void Flush() override { get_Database()->Flush(); }

    int32_t get_ID() const override
    {
        this->Enter();
        return this->get_Entry();
    }
    smart_ptr<I_Database> get_Database() const override
    {
        this->Enter();
        return &this->m_schema.database();
    }
    // Temporary objects have negative entries, so the sign is the whole test.
    bool get_IsTemporary() const override { return get_ID() < 0; }
    String const& get_Name() const override { return this->Name(); }

private:
    // Refuse must throw, because returning from a `[[noreturn]]` function is undefined behaviour.
    [[noreturn]] static void RefuseOwnFiles() { Refuse("separate files for links and key-values"); }
};

} // namespace kernel::sqlite
