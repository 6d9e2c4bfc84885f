#pragma once

namespace zelk::internal {

template <class Signature>
class function_ref;

/// A borrowed functor, for passing a lambda to compiled code. It must not outlive the call it is passed to.
template <class R, class... Args>
class function_ref<R(Args...)> {
public:
    template <class F>
    function_ref(F const& functor) noexcept
        : _functor(&functor), _call([](void const* target, Args... args) -> R {
              return (*static_cast<F const*>(target))(static_cast<Args&&>(args)...);
          })
    {}

    R operator()(Args... args) const { return _call(_functor, static_cast<Args&&>(args)...); }

private:
    void const* _functor;
    R (*_call)(void const*, Args...);
};

} // namespace zelk::internal
