#pragma once

#include <cstdint>

namespace zelk::internal {

/// The kind of an object. Values of different kinds are ordered by these codes.
enum class ObjectType : uint8_t {
    BOOLEAN,
    BYTE_ARRAY,
    CALLABLE,
    CLASS,
    FLOAT,
    HASH_MAP,
    HASH_SET,
    INSTANCE,
    INTEGER,
    LIST,
    STRING,
    TUPLE,
    BOXED,
    COMPUTED,
    EXTERNAL,
    WEAK_REF,
    NONE,
    UNDEFINED,
};

/// A set of kinds or of cast bits.
template <class Enum>
class enum_set {
public:
    template <class... Members>
    constexpr enum_set(Members... members) noexcept : _bits((0 | ... | bit(members)))
    {}

    /// By a shift of the set, which needs no register for the bit.
    constexpr bool contains(Enum member) const noexcept { return ((_bits >> static_cast<unsigned>(member)) & 1) != 0; }
    constexpr uint64_t bits() const noexcept { return _bits; }

    constexpr enum_set& operator|=(enum_set other) noexcept
    {
        _bits |= other._bits;
        return *this;
    }

private:
    static constexpr uint64_t bit(Enum member) noexcept { return uint64_t{1} << static_cast<unsigned>(member); }

    uint64_t _bits;
};

} // namespace zelk::internal
