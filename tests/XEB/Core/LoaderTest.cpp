/*
 * Checks which library `Init_BrindorDlls` ends up using and what happens when it is skipped or
 * repeated. The search order is tested in a separate host process, which `RunHost` starts in a
 * fresh folder tree and which prints what it loaded. The other tests run in this process and
 * change global slots through `ScopedSlot`, so that later tests find them as they were.
 */
#include "XEB/publ/Core/Loader.h"

#include "XEB/publ/Core/I_Converter.h"
#include "XEB/publ/Core/I_Locale.h"
#include "XEB/publ/Core/Slots.h"
#include "tests/XEB/support/Sibling.h"
#include "tests/support/Filter.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <vector>

namespace xeb {
namespace {

namespace fs = std::filesystem;

/// A library and where it is installed: "bin" holds the host and the foundation, "path" is on the system's search
/// path, and "work" is the working folder.
struct Installed {
    char const* file;
    char const* as;
};

std::string RunHost(std::string const& mode, std::vector<Installed> const& libraries)
{
    test::TemporaryFolder const root;
    for (char const* folder : {"bin", "path", "work"})
        fs::create_directory(root / folder);

    // A real copy, as Linux resolves a linked program to its target, and the program's own folder
    // would then be the build folder instead of "bin".
    fs::copy_file(HOST_FILE, root / "bin/host");
    fs::create_symlink(FOUNDATION_FILE, root.path() / "bin" / fs::path(FOUNDATION_FILE).filename());
    for (auto const& [file, as] : libraries)
        fs::create_symlink(file, root / as);

    // The paths are relative to "work", so the `cd` has to come first. `mode` is not quoted and
    // must be a plain word.
    return test::filtered("cd '" + root / "work" + "' && LD_LIBRARY_PATH=../path ../bin/host " + mode, "");
}

TEST(Loader, TriesTheKernelThenTheClient)
{
    constexpr Installed kKernel = {KERNEL_FILE, "bin/libwkernel_x64.so"};
    constexpr Installed kClient = {CLIENT_FILE, "bin/libwclient_x64.so"};
    struct Case {
        char const* mode;
        std::vector<Installed> libraries;
        char const* loaded;
    };
    // The kernel is looked for in "bin" and then in "path" before the client gets its turn, and
    // "work" is never searched. `ENTRYLESS_FILE` under the kernel's name ends the search with
    // "none", even with a client beside it. The client mode does not fall back to the kernel.
    Case const cases[] = {
        {"kernel", {kKernel, kClient}, "libwkernel_x64.so"},
        {"kernel", {kClient}, "libwclient_x64.so"},
        {"kernel", {}, "none"},
        {"client", {kKernel, kClient}, "libwclient_x64.so"},
        {"client", {kKernel}, "none"},
        {"kernel", {{ENTRYLESS_FILE, kKernel.as}, kClient}, "none"},
        {"kernel", {kKernel, {ENTRYLESS_FILE, "path/libwkernel_x64.so"}}, "libwkernel_x64.so"},
        {"kernel", {{KERNEL_FILE, "path/libwkernel_x64.so"}, kClient}, "libwkernel_x64.so"},
        {"kernel", {{KERNEL_FILE, "work/libwkernel_x64.so"}}, "none"},
        {"client", {{ENTRYLESS_FILE, "bin/libwreport_x64.so"}}, "none and reports"},
    };
    for (Case const& each : cases)
        EXPECT_EQ(RunHost(each.mode, each.libraries), each.loaded) << "case " << &each - cases;
}

TEST(Loader, CallsTheHostsEntryInPlaceOfALibrary)
{
    // Static, because lambdas that serve as plain function pointers cannot capture; cleared,
    // because it would survive a repeated run of the test.
    static std::string calls;
    calls.clear();
    test::ScopedSlot const kernel(gInitBackpointersKernelPtr, [] { calls += "kernel "; });
    test::ScopedSlot const client(gInitBackpointersClientPtr, [] { calls += "client "; });

    // True asks for the client mode. The factory is filled here, so this call does nothing and the
    // single "kernel " comes from the next one.
    Init_BrindorDlls(true);
    Init_BrindorDlls(false);
    EXPECT_EQ(calls, "kernel ") << "only the client mode stops at a filled factory";

    // With the factory empty, the client entry is called as well, which adds "client " and then
    // "kernel ".
    test::ScopedSlot const factory(String::sFactory, nullptr);
    Init_BrindorDlls(true);
    Init_BrindorDlls(false);
    EXPECT_EQ(calls, "kernel client kernel ");
    EXPECT_EQ(String::sFactory, nullptr);
}

TEST(Loader, MayRunAgainWhileStringsLive)
{
    // Made before the second initialisation and extended after it with a new string, so both must
    // still work with the same memory management.
    String text = "before";
    Init_BrindorDlls(false);
    EXPECT_EQ(text += String(" and after"), "before and after");
}

TEST(Loader, AnEmptySlotNamesTheCallThatIsMissing)
{
    // Each slot is emptied for one of the three calls below; an unfilled slot must give a
    // `std::logic_error` and not a jump through a null pointer.
    test::ScopedSlot const factory(String::sFactory, nullptr);
    test::ScopedSlot const converters(internal::pCreateConverter_a, nullptr);
    test::ScopedSlot const locales(internal::pCreateLocale, nullptr);

    auto const namesTheCall = testing::ThrowsMessage<std::logic_error>(testing::HasSubstr("Init_BrindorDlls"));
    EXPECT_THAT([] { String("text"); }, namesTheCall);
    EXPECT_THAT([] { CreateConverter("UTF-8"); }, namesTheCall);
    EXPECT_THAT([] { CreateLocale("de"); }, namesTheCall);
}

TEST(Loader, TheComponentsFolderIsAbsoluteAndEndsWithASeparator)
{
    char folder[kComponentsFolderCapacity];
    FindComponentsFolder(folder);
    // The closing separator lets a caller append a file name directly.
    EXPECT_THAT(folder, testing::AllOf(testing::StartsWith("/"), testing::EndsWith("/")));
}

} // namespace
} // namespace xeb
