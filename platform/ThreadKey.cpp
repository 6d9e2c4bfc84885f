/*
 * Keeps one pointer per thread in a pthread key that the first set() creates, while get() before
 * that answers null without creating one.
 */
#include "platform/ThreadKey.h"

#include <system_error>

#include <pthread.h>

namespace platform {

ThreadKey::~ThreadKey()
{
    // Deleting the key runs no cleanup for values that threads still hold.
    if (unsigned const slot = m_slot.exchange(kNoSlot); slot != kNoSlot)
        pthread_key_delete(slot);
}

void* ThreadKey::get() const noexcept
{
    unsigned const slot = m_slot.load(std::memory_order_acquire);
    return slot == kNoSlot ? nullptr : pthread_getspecific(slot);
}

void ThreadKey::set(void* value)
{
    unsigned slot = m_slot.load(std::memory_order_acquire);
    if (slot == kNoSlot) {
        pthread_key_t fresh;
        if (int const error = pthread_key_create(&fresh, m_cleanup))
            throw std::system_error(error, std::generic_category(), "pthread_key_create");
        // When two threads create keys at once, one exchange wins. The loser's `slot` receives the
        // winner's key, and its own is deleted.
        if (m_slot.compare_exchange_strong(slot, fresh))
            slot = fresh;
        else
            pthread_key_delete(fresh);
    }
    if (int const error = pthread_setspecific(slot, value))
        throw std::system_error(error, std::generic_category(), "pthread_setspecific");
}

} // namespace platform
