#include "zelk/core/keys.h"

#include "zelk/internal/hash_table.h"
#include "zelk/internal/object_value_string.h"
#include "zelk/values/String.h"

#include <array>
#include <mutex>

namespace zelk::internal {
namespace {

struct intern_table {
    spinlock lock;
    /// Each key views the bytes of its own string object.
    hash_table<std::string_view, object_value*> names;
};

object_value* intern_name(MemberKind kind, std::string_view name)
{
    constexpr size_t KIND_COUNT = 3;
    static auto* const tables = new std::array<intern_table, KIND_COUNT>;
    auto& table = (*tables)[static_cast<size_t>(kind)];

    std::lock_guard const lock(table.lock);
    if (auto const* known = table.names.find(name))
        return *known;
    auto* text = object_value_string::create(name);
    text->make_immortal();
    table.names.insert(text->utf8(), text);
    return text;
}

} // namespace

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
