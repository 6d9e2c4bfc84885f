#pragma once

#include "platform/Export.h"
#include "zelk/core/forward.h"

#include <atomic>
#include <cstdint>
#include <string_view>

namespace zelk {
namespace internal {

enum class MemberKind : uint8_t { FIELD, METHOD, PROPERTY };

/// The interned name of a member: one word, compared and hashed by identity, valid for the life of the process.
class WSHARED_API member_key {
public:
    /// The key of `name` among the members of that kind. Any thread may call this.
    member_key(MemberKind kind, std::string_view name);
    member_key(MemberKind kind, String const& name);

    uint64_t id() const noexcept { return reinterpret_cast<uintptr_t>(_name); }
    String name() const;
    operator String() const;

    /// The name's bytes, followed by a zero.
    char const* dataUtf8() const noexcept;
    int64_t lengthUtf8() const noexcept;

    friend bool operator==(member_key, member_key) = default;
    /// Orders by address, not by text.
    friend bool operator<(member_key a, member_key b) noexcept { return a.id() < b.id(); }

private:
    friend class key_literal;
    explicit member_key(object_value* name) noexcept : _name(name) {}

    object_value* _name;
};

/// A member's name as a constant, interned when it is first used.
class WSHARED_API key_literal {
public:
    constexpr explicit key_literal(char const* text) noexcept : _text(text) {}

    member_key key(MemberKind kind) const
    {
        object_value* name = _name.load(std::memory_order_acquire);
        return member_key(name ? name : intern(kind));
    }

private:
    object_value* intern(MemberKind kind) const;

    char const* _text;
    mutable std::atomic<object_value*> _name{nullptr};
};

template <MemberKind Kind>
class declared_key : key_literal {
public:
    using key_literal::key_literal;

    member_key key() const { return key_literal::key(Kind); }

    // What the interned key answers, read through it.
    uint64_t id() const { return key().id(); }
    template <class Text = String> // a String is complete only where it is used
    Text name() const
    {
        return key().name();
    }
    char const* dataUtf8() const { return key().dataUtf8(); }
    int64_t lengthUtf8() const { return key().lengthUtf8(); }
};

/// A key of one kind. Making it from a text costs a table lookup; making it from a declared key costs a load.
template <MemberKind Kind>
class key_of_kind : public member_key {
public:
    key_of_kind(declared_key<Kind> const& declared) : member_key(declared.key()) {}
    key_of_kind(char const* name) : member_key(Kind, std::string_view(name)) {}
    key_of_kind(char const* name, size_t length) : member_key(Kind, std::string_view(name, length)) {}
    key_of_kind(String const& name) : member_key(Kind, name) {}
    /// `key` must be of this kind.
    explicit key_of_kind(member_key key) noexcept : member_key(key) {}
};

} // namespace internal

using meta_field_untyped = internal::key_of_kind<internal::MemberKind::FIELD>;
using meta_method_untyped = internal::key_of_kind<internal::MemberKind::METHOD>;
using meta_property_untyped = internal::key_of_kind<internal::MemberKind::PROPERTY>;

/// The declared key of a method that answers a `T`:
///
///     static inline constinit meta_method<Boolean> const $contains{"contains"};
template <class T>
struct meta_method : internal::declared_key<internal::MemberKind::METHOD> {
    using declared_key::declared_key;
};

/// The declared key of a property that holds a `T`. By custom its identifier begins with `$$`.
template <class T>
struct meta_property : internal::declared_key<internal::MemberKind::PROPERTY> {
    using declared_key::declared_key;
};

/// The declared key of a field that holds a `T`, with the field's slot if that is fixed.
template <class T>
struct meta_field : internal::declared_key<internal::MemberKind::FIELD> {
    static constexpr uint32_t NOT_FIXED = UINT32_MAX;

    constexpr explicit meta_field(char const* text, uint32_t fixedIndex = NOT_FIXED) noexcept
        : declared_key(text), index(fixedIndex)
    {}

    uint32_t index;
};

} // namespace zelk

template <>
struct std::hash<zelk::internal::member_key> {
    size_t operator()(zelk::internal::member_key key) const noexcept { return key.id(); }
};
