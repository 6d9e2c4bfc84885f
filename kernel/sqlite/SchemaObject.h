#pragma once

#include "kernel/sqlite/Errors.h"
#include "kernel/sqlite/Schema.h"
#include "kernel/sqlite/Utf8.h"

namespace kernel::sqlite {

/// What the objects have in common that stand for an entry of the catalogue. `Dropped` is what their members throw
/// once the entry is gone.
template <class Dropped>
class SchemaObject {
public:
    SchemaObject(Schema& schema, Catalogue::Id entry) : m_schema(schema), m_entry(entry) {}

    Catalogue::Id get_Entry() const { return m_entry; }
    std::string const& get_EntryName() const { return m_entryName; }

    /// For the roster.
    void put_EntryName(std::string_view name)
    {
        m_entryName = name;
        Keep(m_name, name);
    }
    void MarkDropped() { m_isDropped = true; }

protected:
    /// Locks the database, and makes sure that this object is there and up to date.
    Schema::Lock Enter() const
    {
        Schema::Lock lock = m_schema.Enter();
        if (m_isDropped)
            Fail<Dropped>(Quoted(m_entryName) + " has been dropped, or its database closed.");
        return lock;
    }

    bool IsThere() const
    {
        Schema::Lock const lock = m_schema.Hold();
        if (m_schema.get_IsOpen())
            m_schema.EnterFresh();
        return !m_isDropped;
    }

    void Change(std::function<void()> const& change) const
    {
        m_schema.Change([&] {
            Enter();
            change();
        });
    }

    String const& Name() const
    {
        Schema::Lock const lock = Enter();
        return m_name;
    }

    int64_t Attribute(std::string_view attribute, int64_t otherwise = 0) const
    {
        Schema::Lock const lock = Enter();
        return m_schema.catalogue().Integer(m_entry, attribute, otherwise);
    }

    void SetAttribute(std::string_view attribute, Cell const& value) const
    {
        m_schema.Edit([&] {
            Enter();
            m_schema.catalogue().Set(m_entry, attribute, value);
        });
    }

    Schema& m_schema;

private:
    Catalogue::Id m_entry;
    std::string m_entryName;
    String m_name;
    bool m_isDropped = false;
};

/// The UTF-8 form of a name that a caller gives to something new. Throws `Error` for one that is empty, that is kept
/// for the kernel, or that `isTaken`.
template <class Error>
std::string NewName(String const& name, std::predicate<std::string const&> auto isTaken)
{
    std::string const text = ToUtf8(name);
    if (text.empty() || IsHiddenName(text))
        Fail<Error>(Quoted(text) + " cannot be used as a name.");
    if (std::string const quoted = Quoted(text); isTaken(text))
        Fail<Error>("The name " + quoted + " is taken.");
    return text;
}

} // namespace kernel::sqlite
