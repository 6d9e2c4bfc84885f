#pragma once

#include "zelk/callables/closure.h"
#include "zelk/definitions/member_builder.h"
#include "zelk/objects/member_accessors.h"

#include <initializer_list>

namespace zelk::internal {

class object_value_callable;
class method_builder;

/// Adds the function to the module at `path` under the builder's name.
WSHARED_API void register_function(char const* path, method_builder const& function);

/// Gathers a method or a module function. `method` and `abstract_method` make one.
class WSHARED_API method_builder : public member_builder<method_builder> {
public:
    method_builder(meta_method_untyped name, function_argument const& function, std::string_view signature);
    /// A method without a body, whose result is of the handle class `result`.
    method_builder(meta_method_untyped name, type_descriptor const& result, std::string_view signature);
    method_builder(method_builder const&);
    method_builder(method_builder&& other) noexcept;
    method_builder& operator=(method_builder const& other);
    /// Exchanges the function, the signature and what the base exchanges; the defaults go over whole.
    method_builder& operator=(method_builder&& other);
    ~method_builder();

    /// A whole signature, "( self, step: Integer ) -> None", or only the names, "self, step". It stays a text until it
    /// is asked for.
    method_builder& signature(std::string_view text);

    /// The values of the last parameters.
    template <class... Values>
    method_builder& defaults(Values const&... values)
    {
        return assign_defaults({Any(values)...});
    }

    /// The method is called without its object.
    method_builder& independent() noexcept;

    // Bodies that need no native code.
    method_builder& reads(field_reference field);
    method_builder& writes(field_reference field);
    method_builder& value(Any const& constant);
    /// Only tells the object's watchers that the method was called, with what.
    method_builder& notifies();

    /// The function, changed in place to carry all that was gathered. Of a callable that is no callable object, such
    /// as a class, the name, doc and flags are set through its properties where it has them, and what it cannot take
    /// is logged.
    I_Callable_Generic to_method() const;

private:
    friend void register_function(char const* path, method_builder const& function);

    /// Gives the callable what was gathered.
    void decorate(object_value_callable& callable) const;
    /// The same, through its properties, for a callable that is no callable object.
    void decorate(Any const& target) const;

    method_builder& assign_defaults(std::initializer_list<Any> values);

    Any _function;
    Any _signature;
    Any _defaults; ///< a tuple, or empty
    bool _independent = false;
};

} // namespace zelk::internal
