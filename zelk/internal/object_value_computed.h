#pragma once

#include "zelk/core/Any.h"

#include <atomic>

namespace zelk::internal {

/// A value that a function produces when it is first asked for.
class WSHARED_API object_value_computed final : public object_value {
public:
    static constexpr ObjectType KIND = ObjectType::COMPUTED;

    /// `function` is called without arguments.
    object_value_computed(Type const& resultType, Any function) noexcept;

    Type result_type() const;
    bool is_evaluated() const noexcept { return _evaluated.load(std::memory_order_acquire); }

    /// The result, which may be an Error. Racing threads all get the result that was stored first.
    Any evaluate();

private:
    void release_contents() noexcept override;

    Any _resultType;
    Any _function;
    Any _result;
    std::atomic<bool> _evaluated{false};
};

} // namespace zelk::internal
