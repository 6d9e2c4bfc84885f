#include "zelk/languages/code_text.h"

#include "zelk/internal/object_value_keyed.h"
#include "zelk/values/Boolean.h"

namespace zelk::internal {

namespace {

bool holds_values(object_value const* object) noexcept
{
    if (!object)
        return false;
    switch (object->type()) {
    case ObjectType::LIST:
    case ObjectType::TUPLE:
    case ObjectType::HASH_MAP:
    case ObjectType::HASH_SET:
    case ObjectType::WEAK_REF:
    case ObjectType::COMPUTED: return true;
    default: return false;
    }
}

} // namespace

code_cycle_guard::code_cycle_guard(Any const& value) noexcept
    : _holds(holds_values(object_of(value))), _guard(Activity::CONVERT, _holds ? object_of(value) : nullptr)
{}

HashSet<String> frozen_word_set(std::span<std::string_view const> words)
{
    HashSet<String> const set;
    // Nobody else sees the set yet.
    object_as<object_value_keyed>(set).reserve_unsafe(words.size());
    for (std::string_view const word : words)
        set.insert(String(word)).unwrap();
    object_of(set)->freeze();
    return set;
}

} // namespace zelk::internal
