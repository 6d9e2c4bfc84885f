#include "zelk/memory/heap.h"

#include "platform/System.h"
#include "zelk/memory/commons.h"

// What a heap does once for a page or a section rather than for each block: it takes a section that the process keeps,
// cuts a new page, has the system back a section when its first page is cut, counts a page empty and gives its section
// back once none of its pages is in use, and leaves the heap when its thread ends. Each of these that takes or gives a
// section takes the lock that all threads share, in the calls of `commons`.

namespace zelk::internal {

bool block_cache::heap::take_kept_section() noexcept
{
    span* from = nullptr;
    size_t section = 0;
    if (s_commons.emptyBytes.load(std::memory_order_relaxed) == 0 || !s_commons.take_kept(*this, from, section))
        return false;
    size_t const cut = from->sections[section].cut;
    // The last first, so that the pages serve in the order in which they lie.
    for (size_t index = section * span::SECTION_PAGES + cut; index-- != section * span::SECTION_PAGES;) {
        page& kept = *from->page_at(index);
        kept.owner = this;
        list(kept, page::listed::EMPTY);
    }
    // A section cut in part is cut on from here; the one that was being cut goes back once none of its pages is in
    // use, now if none is.
    if (cut != span::SECTION_PAGES) {
        span* const was = std::exchange(cutFrom, from);
        size_t const wasCutting = std::exchange(cutting, section);
        if (was && was->sections[wasCutting].busy == 0)
            give_up(*was, wasCutting);
    }
    return true;
}

block_cache::page* block_cache::heap::cut_page() noexcept
{
    if (!cutFrom || cutFrom->whole(cutting)) {
        if (!s_commons.take_section(*this, cutFrom, cutting)) {
            cutFrom = nullptr;
            return nullptr;
        }
    }
    span& from = *cutFrom;
    span::section& cutIn = from.sections[cutting];
    page* const made = from.page_at(cutting * span::SECTION_PAGES + cutIn.cut);
    // The first page cut of a section, which no thread has written since it was taken from the system, has the system
    // back the whole section at once: in one call, which takes a fifth less of the system's time than the faults of
    // its small pages one by one, the pages after it being cut next.
    if (cutIn.cut == 0)
        platform::populatePages(from.memory + cutting * span::SECTION_BYTES, span::SECTION_BYTES);
    made->from = &from;
    // Busy before it counts as cut, so that its section, whole only with it, never goes back meanwhile.
    ++cutIn.busy;
    ++cutIn.cut;
    return made;
}

void block_cache::heap::settle(page& home, size_t taken) noexcept
{
    home.used = static_cast<uint16_t>(home.used - taken);
    if (home.used != 0) {
        if (home.list == page::listed::NOWHERE)
            list(home, page::listed::PARTLY_FREE);
        return;
    }
    if (home.list != page::listed::NOWHERE)
        unlist(home);
    list(home, page::listed::EMPTY);
    span& from = *home.from;
    size_t const section = from.section_of(home);
    // The section that pages are cut from stays while its thread runs, to be cut on; that of a heap of no thread,
    // whose last blocks another thread takes home, goes back, so that the heap keeps no large block from going back.
    bool const cutOn = cutFrom == &from && cutting == section && !from.whole(section) &&
                       holder.load(std::memory_order_relaxed) == OWNER;
    if (--from.sections[section].busy != 0 || cutOn)
        return;
    give_up(from, section);
}

void block_cache::heap::give_up(span& from, size_t section, bool servesLast) noexcept
{
    for (size_t index = section * span::SECTION_PAGES;
         index < section * span::SECTION_PAGES + from.sections[section].cut; ++index)
        unlist(*from.page_at(index));
    if (cutFrom == &from && cutting == section)
        cutFrom = nullptr;
    s_commons.give_section(*this, from, section, servesLast);
}

void block_cache::heap::leave() noexcept
{
    inside.store(true);
    take_home();
    // The section being cut, where none of its pages is in use, goes back for any heap to cut on once the sections
    // emptied before it are taken, so that a heap of no thread keeps no large block of the C heap from going back.
    if (cutFrom && cutFrom->sections[cutting].busy == 0)
        give_up(*cutFrom, cutting, true);
    inside.store(false, std::memory_order_release);
    s_commons.leave(*this);
    holder.store(NOBODY);
    take_home_unheld();
    // What the process kept for this thread's next objects, beyond the bound, goes back now that it has ended.
    s_commons.give_back_beyond(nullptr);
}

} // namespace zelk::internal
