/*
 * Creates Error objects, gives access to their message, stack and value slots, and turns C++
 * exceptions into Errors. A new Error gets its fields first, then its message, and is then
 * reported, so the order inside `create` matters. The shared Errors are built once as static
 * instances and are not reported. An exception behind an Error is boxed in the value slot, so a
 * cause and a value replace each other. The makers marked noexcept fall back on the shared
 * BadAlloc.
 */
#include "zelk/core/Error.h"

#include "zelk/classes/describe.h"
#include "zelk/core/BadAlloc.h"
#include "zelk/core/error_hooks.h"
#include "zelk/modules/display.h"
#include "zelk/objects/field_slots.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_string.h"
#include "zelk/types/Boxed.h"

namespace zelk {

using namespace internal;

namespace {

using exception_box = Boxed<std::exception_ptr>;

String text_in(Any const& error, uint32_t index)
{
    // A slot that holds no String reads as an empty text.
    return String::cast(slot_value(error, index)).unwrap_or({});
}

/// What `make` answers, or the shared BadAlloc if it throws.
template <class Make>
Error or_bad_alloc(Make const& make) noexcept
{
    try {
        return make();
    } catch (...) {
        // Whatever was thrown ends here, not just `std::bad_alloc`, because an exception that left
        // a noexcept function would terminate the program.
        return BadAlloc();
    }
}

/// A plain `std::exception` that keeps the text of the one it was copied from.
class copied_exception : public std::exception {
public:
    // The text is copied because the pointer from `source.what()` need not outlive `source`.
    explicit copied_exception(std::exception const& source) : _text(source.what()) {}
    char const* what() const noexcept override { return _text.c_str(); }

private:
    std::string _text;
};

Error with_value(String const& message, Any const& value)
{
    Error error(message);
    error.setValue(value);
    return error;
}

Error with_cause(Error error, std::exception_ptr const& cause)
{
    error.setCause(cause);
    return error;
}

Error classify(std::exception_ptr const& exception)
{
    try {
        rethrow_through_translators(exception);
    } catch (Error const& thrown) {
        // An Error that was thrown as such is returned unchanged. One that a translator threw
        // instead is a different exception object, so the original is attached as its cause. A
        // static Error is left alone, as all its users share the one object.
        bool const translated = std::current_exception() != exception;
        return translated && !object_of(thrown)->is_static() ? with_cause(thrown, exception) : thrown;
    } catch (std::exception const& thrown) {
        return with_cause(Error(thrown.what()), exception);
    } catch (...) {
        // Unknown, like one that a translator has swallowed.
    }
    return with_cause(Error("Unhandled exception."), exception);
}

/// The constructor, which subclasses override: a function of its own, as a member pointer may not be overridden.
void initialize(Error const& self, String const& message)
{
    self.setMessage(message);
}

} // namespace

// Only fills in the fields; the message and the report are up to the caller, as in
// `Error::create`.
Any internal::create_error_instance(type_descriptor const& handle)
{
    Any error = unsafe_create_instance(handle);
    init_fields(class_of_handle(handle), error);
    return error;
}

Class<Error> const& Error::getClass()
{
    // Construction through the class is reported by the `post_init` step, while `create` bypasses
    // that and reports by itself.
    return describe_once<Error>([](class_builder& type) {
        type.extends<I_Immutable, I_RuntimeOnly>()
            .doc("A runtime error object with an optional description.")
            .post_init(report_new_error)
            // A field of this very type starts with it; one typed by a subclass gets a new Error of its own.
            .initial_value(unknown())
            .example_cpp("const Result<Integer> r = Error( \"Message\"_string );")
            .methods(method(Any::$__init__, initialize, "self, message")
                         .defaults(String())
                         .example_cpp("const auto err = Error( \"Message\"_string );"),
                     method($installErrorHandler, &Error::installErrorHandler, "handler")
                         .independent()
                         .doc("Installs a global error handler which is called on each created `Error`.\n"
                              "Returns the previous handler, if any."))
            .properties(property($$message)
                            .field($_message)
                            .doc("Error's message.")
                            .example_cpp("Error( \"Message\"_string ).message();"),
                        property($$stack)
                            .field($_stack)
                            .doc("Call stack trace where the error originated.")
                            .example_cpp("Error( \"Message\"_string ).stack();"),
                        property($$value)
                            .field($_value)
                            .doc("Associated value with the error.")
                            .example_cpp("Error( \"Message\"_string ).value();"))
            .fields($_message, $_stack, $_value);
    });
}

// Makes a class that scripts cannot construct. Its `message` property is overridden with the class
// name, while the C++ `message()` still reads the slot.
void Error::describe_special_result(class_builder& type, char const* name, char const* doc)
{
    type.abstract()
        .extends<Error>()
        .doc(doc)
        .methods_abstract(abstract_method(Any::$__init__, "self"))
        .override_properties<Error>(property($$message).value(String(name)));
}

Any Error::create(type_descriptor const& handle, String const& message)
{
    Any error = create_error_instance(handle);
    set_slot_value(error, $_message.index, message);
    // Comes after the message is set, so that whoever receives the report can read it.
    report_new_error(error);
    return error;
}

Any Error::createShared(type_descriptor const& handle, char const* message)
{
    Any error = make_static_instance(handle);
    set_slot_value(error, $_message.index, message);
    set_slot_value(error, $_value.index, String());
    return error;
}

// Hands out the same static object each time, so a value or message set on it would show up for
// all who hold it. The same goes for the two below.
Error Error::frozen()
{
    static constinit once<Any> shared;
    return unchecked_cast<Error>(
        shared.get("Error", [] { return createShared(descriptor, "Cannot modify frozen value"); }));
}

Error Error::internal()
{
    static constinit once<Any> shared;
    return unchecked_cast<Error>(shared.get("Error", [] { return createShared(descriptor, "Internal error"); }));
}

Error Error::unknown()
{
    static constinit once<Any> shared;
    return unchecked_cast<Error>(shared.get("Error", [] { return createShared(descriptor, "Unknown error"); }));
}

// Unlike the shared Errors above, a new object is made for each call, so it can take a value of
// its own.
Error Error::notImplemented() noexcept
{
    return or_bad_alloc([] { return Error("Not implemented."); });
}

Error Error::notSupported() noexcept
{
    return or_bad_alloc([] { return Error("Not supported."); });
}

Error Error::invalidArgument(Any const& value) noexcept
{
    return or_bad_alloc([&] { return with_value(String("Invalid argument: {}").arg(value), value); });
}

Error Error::fromValue(Any const& value) noexcept
{
    return or_bad_alloc([&] { return with_value(display(value), value); });
}

Error Error::fromException(std::exception_ptr exception) noexcept
{
    return or_bad_alloc([&] { return classify(exception); });
}

Error Error::fromCurrentException() noexcept
{
    // Belongs inside a catch block; elsewhere there is no current exception to pass on.
    return fromException(std::current_exception());
}

String Error::message() const
{
    return text_in(*this, $_message.index);
}

String Error::stack() const
{
    return text_in(*this, $_stack.index);
}

Any Error::value() const
{
    return slot_value(*this, $_value.index);
}

std::exception_ptr Error::cause() const
{
    // A value that is not a boxed exception counts as no cause.
    auto const box = exception_box::cast(value());
    return box ? box.unwrap().value() : nullptr;
}

char const* Error::what() const noexcept
{
    try {
        // `message()` returns a temporary, so the object itself keeps the text and the returned
        // pointer stays usable after this call.
        return object_as<object_value_instance>(*this)
            .keep_text(share(&string_object_of(message())))
            .u8_data_null_terminated();
    } catch (...) {
        return "";
    }
}

// Const like the other setters, because the object behind the handle changes and the handle does
// not.
void Error::setMessage(String const& message) const
{
    set_field_value_by_index_impl(*this, $_message.index, message);
}

void Error::setStack(String const& stack) const
{
    set_field_value_by_index_impl(*this, $_stack.index, stack);
}

void Error::setValue(Any const& value) const
{
    set_field_value_by_index_impl(*this, $_value.index, value);
}

void Error::setCause(std::exception_ptr cause) const
{
    // Overwrites the value that was associated before.
    setValue(exception_box(std::move(cause)));
}

void Error::setCause(std::exception const& cause) const
{
    // Only the text survives: after a `std::runtime_error` is passed in, rethrowing `cause()`
    // gives a `std::exception` with the same `what()`, which a handler for `std::runtime_error`
    // does not catch.
    setCause(std::make_exception_ptr(copied_exception(cause)));
}

} // namespace zelk
