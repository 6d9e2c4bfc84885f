#pragma once

#include <cstdint>

namespace xeb::details {

/// The place that a set's call operator refers to when the answer has no place of its own.
/// Each thread has one, which holds `answer` until the thread's next call.
inline uint32_t& AnswerCell(uint32_t answer)
{
    thread_local uint32_t cell;
    return cell = answer;
}

} // namespace xeb::details
