#pragma once

#include "zelk/core/handle.h"

namespace zelk {

class RawPointer;
class UInt64;
struct boxed_description;

namespace internal {

WSHARED_API bool is_boxed(Any const& value);

} // namespace internal

/// A native value of any type, held in an object. `Boxed<T>` is the handle that knows the type.
class WSHARED_API Boxed_Generic : public virtual Any {
    ZELK_GENERIC_HANDLE(Boxed_Generic, .kinds = {ObjectType::BOXED}, .bit = CastBit::Boxed, .test = internal::is_boxed,
                        .prototype = false)

    static inline constinit meta_method<None> const $assignFrom{"assignFrom"};
    static inline constinit meta_method<UInt64> const $sizeOfValue{"sizeOfValue"};
    static inline constinit meta_method<None> const $swap{"swap"};
    static inline constinit meta_method<RawPointer> const $toRawPointerUnsafe{"toRawPointerUnsafe"};

    // These two refuse a value of another native type, and a change of a frozen box. They never throw.
    Result<None> assignFrom(Boxed_Generic const& other) const;
    Result<None> swap(Boxed_Generic const& other) const;

    uint64_t sizeOfValue() const noexcept;

    /// The address of the value inside the box. Who writes through it sees to the lock and the frozen flag.
    void* toRawPointerUnsafe() const noexcept;

    /// The one class of a native type: "Boxed<T>" instantiated with a placeholder that is named after it, and extended
    /// as the description says. Later descriptions of the same name and constness are not looked at.
    /// Throws the Error of an extension that is refused.
    static Class_Generic instantiateBoxedClass(boxed_description const& description);

    /// The Type of the boxes whose native type has that name and constness. `nativeName` must live as long as it does.
    static Type createBoxedType(char const* nativeName, Class_Generic const& type, bool isConst);
};

} // namespace zelk
