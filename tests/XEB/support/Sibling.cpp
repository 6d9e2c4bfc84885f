/*
 * Loads the sibling libraries before the first test and prints strings readably in failure
 * messages.
 */
#include "tests/XEB/support/Sibling.h"

#include "XEB/publ/Core/Loader.h"

void xeb::PrintTo(String const& text, std::ostream* out)
{
    *out << testing::PrintToString(std::string(text.bytes()));
}

namespace {

class SiblingEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        xeb::Init_BrindorDlls(false);
        ASSERT_NE(xeb::String::sFactory, nullptr) << "No sibling library could be loaded.";
    }
};

// The initializer matters, not the variable: it registers the environment, which GoogleTest then
// owns and deletes.
[[maybe_unused]] auto const* const kEnvironment = testing::AddGlobalTestEnvironment(new SiblingEnvironment);

} // namespace
