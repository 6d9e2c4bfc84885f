#pragma once

#include "zelk/core/Any.h"

namespace zelk::internal {

/// Stands in a container or a field for a value that its owner loads on demand. Whoever hands the value out loads it
/// and stores it in the placeholder's stead. The library makes none: it is for hosts.
class WSHARED_API object_value_external final : public object_value {
public:
    static constexpr ObjectType KIND = ObjectType::EXTERNAL;

    /// `owner` is held weakly. With `weak`, what the owner's class loads is handed out as a weak reference.
    object_value_external(Any const& owner, int64_t index, bool weak);

    /// What the owner's method "loadObject" answers for the index, which may be an Error.
    Any load() const;
    /// The same with "loadedObject", which answers only a value that is there already.
    Any loaded() const;

private:
    Any ask_owner(meta_method_untyped method) const;
    void release_contents() noexcept override;

    Any _owner;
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
