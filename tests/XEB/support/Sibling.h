#pragma once

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Core/String.h"

#include <gtest/gtest.h>

#include <optional>

// Every test program of the foundation loads the kernel library before its first test (see Sibling.cpp), so a test
// may make strings and values. A table at namespace scope, which is built earlier, may not.

namespace xeb {

/// Shows a string in the message of a failed expectation.
void PrintTo(String const& text, std::ostream* out);

} // namespace xeb

namespace test {

/// The code of the `Kind` that `action` throws; nothing when it returns.
template <class Kind = xeb::xException, class Action>
std::optional<uint32_t> thrown_code(Action&& action)
{
    try {
        action();
    } catch (Kind const& error) {
        return error.get_ErrorCode();
    }
    return std::nullopt;
}

/// Puts a value into a slot until the end of the scope.
template <class T>
class ScopedSlot {
public:
    ScopedSlot(T& slot, std::type_identity_t<T> value) : m_slot(slot), m_before(std::exchange(slot, value)) {}
    ~ScopedSlot() { m_slot = m_before; }

    ScopedSlot(ScopedSlot const&) = delete;
    ScopedSlot& operator=(ScopedSlot const&) = delete;

private:
    T& m_slot;
    T m_before;
};

} // namespace test
