#include "zelk/core/keys.h"

#include "zelk/base/hash_table.h"
#include "zelk/base/lock_across_fork.h"
#include "zelk/objects/object_value_string.h"
#include "zelk/values/String.h"

#include <array>
#include <memory>
#include <mutex>
#include <ranges>

namespace zelk::internal {
namespace {

struct intern_table {
    spinlock lock;
    /// Made at first use, under the lock. Each key views the bytes of its own string object.
    hash_table<std::string_view, object_value_string*>* names = nullptr;
};

constexpr size_t KIND_COUNT = 3;

// Constant, so that a fork reaches the locks without making the tables.
constinit std::array<intern_table, KIND_COUNT> g_tables{};

// No thread holds two of them, so a fork takes them in any order, and the child makes them anew.
void lock_tables()
{
    for (intern_table& table : g_tables)
        table.lock.lock();
}

void unlock_tables()
{
    for (intern_table& table : g_tables | std::views::reverse)
        table.lock.unlock();
}

void make_locks_anew()
{
    for (intern_table& table : g_tables)
        std::construct_at(&table.lock);
}

object_value_string* intern_in_table(MemberKind kind, std::string_view name)
{
    auto& table = g_tables[static_cast<size_t>(kind)];

    std::lock_guard const lock(table.lock);
    if (!table.names)
        table.names = new hash_table<std::string_view, object_value_string*>;
    if (auto const* known = table.names->find(name))
        return *known;
    auto* text = object_value_string::create(name);
    text->make_immortal();
    table.names->insert(text->utf8(), text);
    return text;
}

/// The names that the thread interned last, by kind and by a few features of their text, so that a name used again
/// touches nothing that other threads write. An interned name lives as long as the process.
struct recent_names {
    static constexpr size_t SLOTS = 16;
    static constexpr int SLOT_BITS = 4;

    /// The length, the ends and the middle tell most names apart; two names in one slot only cost a lookup.
    static size_t slot_of(std::string_view name) noexcept
    {
        uint64_t features = name.size();
        if (!name.empty()) {
            for (char const byte : {name.front(), name[name.size() / 2], name.back()})
                features = (features << 8) | static_cast<uint8_t>(byte);
        }
        constexpr uint64_t SPREAD = 0x9E3779B97F4A7C15;
        return static_cast<size_t>((features * SPREAD) >> (64 - SLOT_BITS));
    }

    object_value_string* names[KIND_COUNT][SLOTS];
};

constinit thread_local recent_names t_recent{};

object_value* intern_name(MemberKind kind, std::string_view name)
{
    object_value_string*& recent = t_recent.names[static_cast<size_t>(kind)][recent_names::slot_of(name)];
    if (!recent || recent->utf8() != name)
        recent = intern_in_table(kind, name);
    return recent;
}

} // namespace

constinit lock_across_fork const member_names_across_fork{lock_tables, unlock_tables, make_locks_anew};

member_key::member_key(MemberKind kind, std::string_view name) : _name(intern_name(kind, name)) {}

member_key::member_key(MemberKind kind, String const& name) : member_key(kind, string_object_of(name).utf8()) {}

String member_key::name() const
{
    return share<String>(_name);
}

member_key::operator String() const
{
    return name();
}

char const* member_key::dataUtf8() const noexcept
{
    return static_cast<object_value_string const*>(_name)->u8_data();
}

int64_t member_key::lengthUtf8() const noexcept
{
    return std::ssize(static_cast<object_value_string const*>(_name)->utf8());
}

object_value* key_literal::intern(MemberKind kind) const
{
    object_value* name = intern_name(kind, _text);
    _name.store(name, std::memory_order_release);
    return name;
}

} // namespace zelk::internal
