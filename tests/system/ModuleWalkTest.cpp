/*
 * Walks the members of the modules and checks that each signature can be read and printed,
 * gathering failures by path so that one run reports them together.
 */
#include "tests/system/module_walk.h"
#include "tests/zelk/support/testing.h"

#include <exception>
#include <string>
#include <vector>

using namespace zelk;

TEST(ModuleWalk, EveryCallableMemberOfEveryModuleHasAReadableSignature)
{
    std::vector<std::string> failures;
    size_t count = 0;
    auto const read = [&](std::string const& path, I_Callable_Generic const& function) {
        ++count;
        try {
            Signature const signature = function.signature();
            if (signature.toString().isEmpty())
                failures.push_back(path + ": an empty signature");
            // The names are discarded; asking for them is the check, as a type that cannot be
            // resolved may throw.
            for (Type const& type : signature.parameterTypes())
                (void)type.name();
            (void)signature.resultType().name();
        } catch (Error const& error) {
            failures.push_back(path + ": " + error.message().toStdString());
        } catch (std::exception const& exception) {
            failures.push_back(path + ": " + exception.what());
        }
    };
    // Property getters and setters also arrive through onMethod.
    test::walk_modules({.onFunction = read,
                        .onMethod = [&](auto const& path, auto const&, auto const& method) { read(path, method); }});
    // Without this, a walk that reached nothing would pass with no failures.
    EXPECT_GT(count, 1000u);
    EXPECT_THAT(failures, testing::IsEmpty());
}
