#pragma once

#include "zelk/core/Any.h"
#include "zelk/core/results.h"

namespace zelk {
namespace internal {

/// Whether a handle of class `Source` may stand where a `Target` is wanted. Classes that are named alike on both sides
/// may be incomplete.
template <class Target, class Source>
struct accepts;

template <class Target, class Source>
struct accepts_one : std::is_base_of<Target, Source> {};
template <class Target, class T>
struct accepts_one<Target, Computed<T>> : std::is_same<Target, Computed_Generic> {};
template <class T, class S>
struct accepts_one<Computed<T>, Computed<S>> : accepts<T, S> {};

template <class Target, class Source>
struct accepts_single
    : std::disjunction<std::is_same<Target, Any>, std::is_same<Target, Source>, accepts_one<Target, Source>> {};
template <class... Ts, class Source>
struct accepts_single<Union<Ts...>, Source>
    : std::disjunction<std::is_same<Ts, Source>..., accepts_single<Ts, Source>...> {};

template <class Target, class Source>
struct accepts : accepts_single<Target, Source> {};
template <class Target, class... Sources>
struct accepts<Target, Union<Sources...>> : std::conjunction<accepts<Target, Sources>...> {};

/// The handle class of the object that a native value makes.
template <class T>
using handle_of_native = std::conditional_t<
    std::same_as<T, bool>, Boolean,
    std::conditional_t<std::integral<T>, Integer, std::conditional_t<std::floating_point<T>, Float, String>>>;

/// What `unwrap` gives: the first alternative, passing over a leading None unless the union is a result.
template <class First, class... Rest>
struct union_traits {
    using value_type = First;
    static constexpr bool is_result = false;
};
template <class Second, class... Rest>
struct union_traits<None, Second, Rest...> : union_traits<Second> {};
template <class T>
struct union_traits<T, Computed<T>, Error> : union_traits<T> {
    static constexpr bool is_result = true;
};
template <>
struct union_traits<None, Computed<None>, Error> : union_traits<None> {
    static constexpr bool is_result = true;
};

/// Statics that the union of exactly these alternatives has beside those of every union: a specialisation, declared
/// with the union's name, may add some. One that has `find(Any const&)` decides the union's `cast` with it, in place of
/// its alternatives' rules; one that has `type()` gives the union's Type, which is then one object in every module
/// that names the union; one that has `name` gives that Type its name when it is made, so that every type made of it
/// names it so; one that has `made_by_default()` gives what the union's default constructor holds.
template <class U>
struct union_statics {};

} // namespace internal

/// A handle on a value of one of `Ts`: one pointer, with no tag. `Ts` may be incomplete where the union is named.
/// `Result<T>` and `Option<T>` are its two common forms.
template <class... Ts>
class Union : public Any, public internal::union_statics<Union<Ts...>> {
    using traits = internal::union_traits<Ts...>;
    static constexpr bool IS_RESULT = traits::is_result;

    static inline constinit internal::handle_state _handleState{};
    static constexpr internal::type_descriptor const* _alternatives[sizeof...(Ts)] = {&Ts::descriptor...};

    static constexpr char const* name_of_statics()
    {
        if constexpr (requires { internal::union_statics<Union>::name; })
            return internal::union_statics<Union>::name;
        else
            return "Union";
    }

    static constexpr Any (*find_of_statics())(Any const&)
    {
        if constexpr (requires(Any const& value) { internal::union_statics<Union>::find(value); })
            return &internal::union_statics<Union>::find;
        else
            return nullptr;
    }

public:
    using value_type = typename traits::value_type;

    static constexpr internal::type_descriptor descriptor{.form = internal::type_descriptor::Form::UNION,
                                                          .name = name_of_statics(),
                                                          .state = &_handleState,
                                                          .arguments = _alternatives,
                                                          .find = find_of_statics()};

    static Type const& getType()
    {
        if constexpr (requires { internal::union_statics<Union>::type(); })
            return internal::union_statics<Union>::type();
        else
            return internal::type_of_handle(descriptor);
    }

    template <class Self = Union>
    static Option<Self> cast(Any const& value)
    {
        if constexpr (requires { internal::union_statics<Union>::find(value); })
            return internal::unchecked_cast<Option<Self>>(internal::union_statics<Union>::find(value));
        else
            return internal::unchecked_cast<Option<Self>>(internal::cast_value(descriptor, value));
    }

    /// None: no value for an option, success for a `Result<None>`.
    Union() noexcept
        requires(!requires { internal::union_statics<Union>::made_by_default(); })
    = default;

    /// What the union's statics make by default.
    Union() noexcept
        requires requires { internal::union_statics<Union>::made_by_default(); }
        : Any(internal::union_statics<Union>::made_by_default())
    {}

    /// From a handle of one of the alternatives, or from a union whose alternatives are all among them.
    template <class T, class Source = std::remove_cvref_t<T>>
        requires(!std::same_as<Source, Union> && internal::handle<Source> && internal::accepts<Union, Source>::value)
    Union(T&& value) noexcept : Any(static_cast<T&&>(value))
    {}

    /// From a native value whose handle is one of the alternatives.
    template <internal::native_value T>
        requires internal::accepts<Union, internal::handle_of_native<T>>::value
    Union(T const& value) : Any(value)
    {}

    /// A result with its computed value waited for: a value or an Error. Call this first to ask several questions, as
    /// each of them waits anew.
    Union resolved() const
        requires IS_RESULT
    {
        return internal::unchecked_cast<Union>(internal::resolve_lazy_result(value_type::descriptor, *this));
    }

    /// Whether the union holds an Error. A result waits for its computed value.
    bool is_error() const
    {
        if constexpr (IS_RESULT) {
            if (internal::is_kind(*this, internal::ObjectType::COMPUTED))
                return internal::is_error_result(resolved());
        }
        return internal::is_error_result(*this);
    }

    /// The Error, or one that says that there is none.
    template <class E = Error>
    E error() const
    {
        if constexpr (IS_RESULT)
            return internal::result_error(resolved());
        else
            return internal::result_error(*this);
    }

    /// Whether a result holds no Error, or another union holds something other than None.
    bool has_value() const
    {
        if constexpr (IS_RESULT)
            return !is_error();
        else
            return !internal::is_plain_none(*this);
    }

    /// `has_value` of an option. Where a reader could take it for the value's own truth it is not offered.
    explicit operator bool() const
        requires(!IS_RESULT && !std::same_as<value_type, Boolean>)
    {
        return has_value();
    }

    /// The value. A result waits for it and throws its Error; an option without one throws `bad_option_access`.
    value_type unwrap() const
    {
        if constexpr (IS_RESULT)
            return internal::unchecked_cast<value_type>(internal::unwrap_result(value_type::descriptor, *this));
        else if (IS_OPTION && has_value())
            return internal::unchecked_cast<value_type>(*this);
        else
            return internal::unchecked_cast<value_type>(internal::unwrap_option(value_type::descriptor, *this));
    }

    /// The value, or `fallback` in place of an Error or of None.
    value_type unwrap_or(value_type fallback) const
    {
        if constexpr (IS_RESULT) {
            Union const result = resolved();
            return result.has_value() ? result.unwrap() : fallback;
        } else {
            return has_value() ? unwrap() : fallback;
        }
    }

protected:
    friend struct internal::handle_access;
    explicit Union(internal::instance_ptr owned) noexcept : Any(owned) {}

private:
    static constexpr bool IS_OPTION = sizeof...(Ts) == 2 && (std::same_as<Ts, None> || ...);
};

} // namespace zelk

/// The value of a `Result`, waited for; if that is an Error, the enclosing function returns it.
///
///     Integer const length = ZELK_TRY(sequence.length());
#define ZELK_TRY(...)                                                                                                  \
    __extension__({                                                                                                    \
        auto const zelkTried = (__VA_ARGS__).resolved();                                                               \
        if (zelkTried.is_error())                                                                                      \
            return zelkTried.error();                                                                                  \
        zelkTried.unwrap();                                                                                            \
    })
