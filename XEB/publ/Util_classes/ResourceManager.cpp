/*
 * Keeps file extensions in fixed buffers, taking one lock for each read or store.
 */
#include "XEB/publ/Util_classes/ResourceManager.h"

namespace xeb {

ResourceManager* ResourceManager::get_ResourceManager()
{
    return Instance();
}

char16_t const* ResourceManager::Read(Extension const& extension) const
{
    std::lock_guard const lock(m_lock);
    return extension.data();
}

void ResourceManager::Store(Extension& extension, char16_t const* text, std::u16string_view fallback)
{
    std::lock_guard const lock(m_lock);
    std::u16string_view name = text && *text ? text : fallback;
    if (name.starts_with(u'.'))
        name.remove_prefix(1);

    // `text` may be the stored extension itself.
    Extension fresh{u'.'};
    // At most 31 units follow the dot, so the last of the 33 elements stays zero and terminates
    // the text.
    name.copy(fresh.data() + 1, mExtSize - 1);
    extension = fresh;
}

} // namespace xeb
