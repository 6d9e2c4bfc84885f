/*
 * Lets a test observe the messages that an aspect receives by passing each on to a function.
 */
#pragma once

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Util_classes/I_Aspect.h"

#include <functional>
#include <utility>

namespace test {

/// An aspect that hands its messages to a function.
class Aspect : public xeb::RefCounted<xeb::I_Aspect> {
public:
    // Without `receive`, a message that arrives throws `std::bad_function_call`.
    explicit Aspect(int slot, std::function<void(int32_t)> receive = {}) : m_slot(slot), m_receive(std::move(receive))
    {}

    // The cast keeps the low 16 bits, so 65537 would become 1.
    uint16_t get_AspectID() const override { return static_cast<uint16_t>(m_slot); }
    void ReceiveMessage(int32_t message, void*) override { m_receive(message); }

private:
    int m_slot;
    std::function<void(int32_t)> m_receive;
};

} // namespace test
