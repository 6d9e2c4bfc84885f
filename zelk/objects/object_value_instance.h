#pragma once

#include "zelk/objects/object_value_class.h"

#include <memory>
#include <optional>
#include <span>

namespace zelk::internal {

class object_value_string;

/// An instance of a class: the class, and one slot for each field that it had when the instance was made.
class WSHARED_API object_value_instance final : public object_value {
public:
    static constexpr ObjectType KIND = ObjectType::INSTANCE;

    /// A new instance whose slots are all empty.
    static object_value_instance* create(object_value_class& type, uint32_t slotCount);
    /// The same for a count of slots known when compiled, which are cleared in place rather than by a call.
    template <uint32_t SlotCount>
    static object_value_instance* create(object_value_class& type)
    {
        auto* made =
            new (trailing_bytes{SlotCount * sizeof(Any)}) object_value_instance(type, SlotCount, uncleared_t{});
        std::uninitialized_value_construct_n(made->slots(), SlotCount);
        return made;
    }
    /// A new instance with one slot for each value of `first`, holding it: counted, unless every value is empty or
    /// immortal as `uncounted` says.
    static object_value_instance* create(object_value_class& type, std::span<Any const> first, bool uncounted);

    object_value_class& class_value() const noexcept { return object_as<object_value_class>(_class); }
    /// The class that the instance presents: the value of its property "__class__" if that is a class, else its own.
    Any effective_class_value() const;
    /// What the class's getter "__class__" answers for the instance, whatever it is; nothing when the class has no
    /// such getter or when it is asked again from inside that getter.
    std::optional<Any> claimed_class() const;

    uint32_t slot_count() const noexcept { return _slotCount; }

    // The slots, without any test of type or frozen flag, and without a message. `index` must be below the count.

    Any slot(uint32_t index) const noexcept
    {
        data_lock().lock();
        Any value = slots()[index];
        data_lock().unlock();
        return value;
    }
    /// Stores `value` and hands over what the slot held.
    Any exchange_slot(uint32_t index, Any value) noexcept
    {
        data_lock().lock();
        swap(slots()[index], value);
        data_lock().unlock();
        return value;
    }
    /// Stores `value` only if the slot still holds `expected`, and hands over what it held then; else an empty handle.
    Any exchange_slot_if(uint32_t index, object_value const* expected, Any value) noexcept;
    /// For a caller that holds the lock, or the only reference.
    Any& slot_unsafe(uint32_t index) const noexcept { return slots()[index]; }

    /// Keeps the text of an instance that stands for a String, until that text changes.
    object_value_string const& keep_text(Any text);

    /// What native code keeps beside the fields. It is set before the instance is shared, so reading takes no lock.
    Any const& attachment() const noexcept { return _attachment; }
    void attach_unsafe(Any value) noexcept { _attachment = std::move(value); }

private:
    friend release_lines;

    object_value_instance(object_value_class& type, uint32_t slotCount) noexcept;
    /// Leaves the slots for the caller to construct before anything else reaches the instance.
    struct uncleared_t {};
    object_value_instance(object_value_class& type, uint32_t slotCount, uncleared_t) noexcept;
    object_value_instance(object_value_class& type, std::span<Any const> first, bool uncounted) noexcept;
    ~object_value_instance() override;

    void on_release_last_strong() noexcept override;
    void on_destroying() override;
    void release_contents() noexcept override;

    Any* slots() const noexcept { return reinterpret_cast<Any*>(const_cast<object_value_instance*>(this) + 1); }

    Any _class;
    Any _text;
    Any _attachment;
    uint32_t const _slotCount;
};

/// A shared instance of `SlotCount` fields, such as the default of a value class or a shared Error, is an ordinary
/// instance made immortal: it is never freed, and handles on it do not count.
template <uint32_t SlotCount>
using object_value_instance_static = object_value_instance;

/// A new instance with empty fields. No initialiser runs, nor "__init__".
WSHARED_API Any unsafe_create_instance(object_value_class& type);

/// The same for the class of a handle. One with `shell_fields` is not described for it.
WSHARED_API Any unsafe_create_instance(type_descriptor const& handle);

/// The same, made immortal: the object of a shared Error.
WSHARED_API Any make_static_instance(type_descriptor const& handle);

/// A new instance whose fields hold the first values of `plan`, the class's plan. No initialiser runs yet.
WSHARED_API Any unsafe_create_instance(object_value_class& type, field_plan const& plan);

/// Gives the fields of a new instance their first values, and runs their initialisers.
WSHARED_API void init_fields(object_value_class& type, Any const& instance);

/// Runs the initialisers of `plan`, the class's plan, on a new instance that holds the first values, for the fields
/// that it has slots for.
WSHARED_API void run_field_initializers(object_value_class& type, field_plan const& plan, Any const& instance);

/// What a field with a fixed index holds, as it is stored. Empty for anything that has no such slot.
WSHARED_API Any slot_value(Any const& instance, uint32_t index) noexcept;

/// Stores into a field with a fixed index, without any test or message. Nothing happens without such a slot.
WSHARED_API void set_slot_value(Any const& instance, uint32_t index, Any value) noexcept;

/// Whether `value` is an instance or a box whose own or effective class carries one of the bits.
WSHARED_API bool has_cast_bit(Any const& value, enum_set<CastBit> bits);

/// Whether `value` is an instance whose own or effective class is `type` or derives from it.
WSHARED_API bool is_instance_of(Any const& value, object_value_class const& type);

/// The magic member of the class of `value`, if that is an instance; else null.
inline Any const* magic_of(Any const& value, Magic which)
{
    auto const* instance = object_if<object_value_instance>(value);
    return instance ? instance->class_value().members().magic(which) : nullptr;
}

} // namespace zelk::internal
