#pragma once

#include "zelk/classes/I_Immutable.h"
#include "zelk/classes/I_RuntimeOnly.h"
#include "zelk/types/None.h"
#include "zelk/values/String.h"

#include <exception>
#include <functional>

namespace zelk {

/// A failure, as a value. It can also be thrown.
///
/// Every copy of the handle sees a change made through another.
class WSHARED_API Error : public std::exception, public virtual I_Immutable, public virtual I_RuntimeOnly {
    ZELK_HANDLE(Error, .bit = CastBit::Error, .shell_fields = 3,
                .shell_bits = {CastBit::I_Immutable, CastBit::I_RuntimeOnly})

    static inline constinit meta_field<String> const $_message{"_message", 0};
    static inline constinit meta_field<String> const $_stack{"_stack", 1};
    static inline constinit meta_field<Any> const $_value{"_value", 2};
    static inline constinit meta_property<String> const $$message{"message"};
    static inline constinit meta_property<String> const $$stack{"stack"};
    static inline constinit meta_property<Any> const $$value{"value"};
    static inline constinit meta_method<Option<I_Callable<None>>> const $installErrorHandler{"installErrorHandler"};

    /// A new Error, which is handed to the error handler.
    explicit Error(String const& message) : Any(create(descriptor, message)) {}

    // The shared errors.
    static Error frozen();
    static Error internal();
    static Error unknown();

    static Error notImplemented() noexcept;
    static Error notSupported() noexcept;
    static Error invalidArgument(Any const& value) noexcept;
    static Error fromValue(Any const& value) noexcept;

    /// The Error for an exception, after the registered translators have seen it: a thrown Error itself, a new one with
    /// the text of a standard exception, or "Unhandled exception.". A new one has the exception as its cause.
    static Error fromException(std::exception_ptr exception) noexcept;
    static Error fromCurrentException() noexcept;

    /// Has `handler` called with every new Error, and answers the previous one. Errors that a handler makes are not
    /// handed to it.
    static Option<I_Callable<None>> installErrorHandler(Option<I_Callable<None>> const& handler);

    String message() const;
    String stack() const;
    /// The value and the cause share one slot.
    Any value() const;
    std::exception_ptr cause() const;
    char const* what() const noexcept override;

    // A store that is refused, as by a frozen Error, changes nothing and says nothing.
    void setMessage(String const& message) const;
    void setStack(String const& stack) const;
    void setValue(Any const& value) const;
    void setCause(std::exception_ptr cause) const;
    /// Keeps only the text of `cause`: rethrown, it is a plain `std::exception`.
    void setCause(std::exception const& cause) const;

protected:
    /// The entries that BadAlloc, StopIteration and UnsupportedConversion share: an abstract class with one shared
    /// object, whose message scripts read as the class's name.
    static void describe_special_result(zelk::internal::class_builder& type, char const* name, char const* doc);

    /// A new instance of the error class of `handle`, shown to the error handler.
    static Any create(zelk::internal::type_descriptor const& handle, String const& message);
    /// An immortal instance that no handler sees.
    static Any createShared(zelk::internal::type_descriptor const& handle, char const* message);
};

/// Adds a translator of foreign exceptions. It calls its argument, which rethrows, catches the types that it knows, and
/// throws an Error or a standard exception in their place. The one registered first is the first to catch.
WSHARED_API void register_exception_handler(std::function<void(std::function<void()> const&)> handler);

namespace internal {

/// What `action` answers, or the Error for the exception that leaves it. It is inlined, so that a call guarded by it
/// takes no frame of its own.
template <class Action>
[[gnu::always_inline]] inline auto errors_as_values(Action const& action) noexcept -> decltype(action())
{
    try {
        return action();
    } catch (...) {
        return Error::fromCurrentException();
    }
}

} // namespace internal

} // namespace zelk
