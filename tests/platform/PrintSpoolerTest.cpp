/*
 * Points CUPS at a socket that does not exist and expects an empty list, no default printer and no
 * job.
 */
#include "platform/PrintSpooler.h"

#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <cups/cups.h>

namespace platform {
namespace {

TEST(PrintSpooler, HasNoPrintersWhenNoServerAnswers)
{
    test::TemporaryFolder const folder;
    // The server has to be set before the spooler asks for printers.
    cupsSetServer((folder / "no.socket").c_str());

    PrintSpooler& spooler = PrintSpooler::current();
    EXPECT_THAT(spooler.printers(), testing::IsEmpty());
    EXPECT_EQ(spooler.defaultPrinter(), "");
    EXPECT_EQ(spooler.open("Office"), nullptr);
}

} // namespace
} // namespace platform
