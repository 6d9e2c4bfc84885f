#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace xeb {

/// The indent level of a stream of text.
class Indent {
public:
    void Deepen() { ++m_level; }

    void Reduce()
    {
        if (m_level > 0)
            --m_level;
    }

    /// One tab a level, but no more than 63.
    std::u16string_view Text() const
    {
        static constexpr auto kTabs = [] {
            std::array<char16_t, 63> tabs{};
            tabs.fill(u'\t');
            return tabs;
        }();
        return {kTabs.data(), std::min<std::size_t>(m_level, kTabs.size())};
    }

private:
    uint32_t m_level = 0;
};

} // namespace xeb
