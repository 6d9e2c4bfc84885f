#pragma once

#include "zelk/objects/weak_ref_builtin.h"

namespace zelk::internal {

enum class Magic : uint8_t;

/// Stands in a container or a field for a value that its owner loads on demand. Whoever hands the value out loads it
/// and stores it in the placeholder's stead. The library makes none: it is for hosts.
///
/// The owner is the target, held weakly. Loading takes no lock, so two loads of one placeholder may both ask the owner.
class WSHARED_API object_value_external final : public weak_ref_builtin {
public:
    static constexpr ObjectType KIND = ObjectType::EXTERNAL;

    /// With `weak`, what the owner's class loads is handed out as a weak reference.
    object_value_external(Any const& owner, int64_t index, bool weak) noexcept;

    /// What the owner's method "loadObject" answers for the index, which may be an Error.
    Any load() const;
    /// The same with "loadedObject", which answers only a value that is there already.
    Any loaded() const;

    int64_t index() const noexcept { return _index; }
    bool is_weak() const noexcept { return _weak; }

private:
    Any ask_owner(Magic slot, meta_method_untyped method) const;

    int64_t const _index;
    bool const _weak;
};

/// The loaded value of a placeholder, and any other value itself.
inline Any load_if_external(Any value)
{
    auto const* external = object_if<object_value_external>(value);
    return external ? external->load() : std::move(value);
}

} // namespace zelk::internal
