#include "tests/support/Threads.h"
#include "tests/zelk/support/testing.h"

#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonObject.h"
#include "zelk/json/json_reader.h"
#include "zelk/json/json_writer.h"
#include "zelk/types/JsonFormat.h"

#include <string>

namespace zelk {
namespace {

TEST(JsonReaderThreads, ReadsOneTextOnSeveralThreadsAtOnceAndLeavesItAsItWas)
{
    // One text is read where it lies, the other, whose literals have escapes, from a copy of its own. Neither is
    // written to while the other threads read it.
    for (std::string const source : {R"([{"nom":"Zoë","ville":"Genève"},{"nom":"Åsa","ville":"Malmö"},[1.5,true]])",
                                     R"([{"nom":"Zo\u00eb","ville":"Gen\u00e8ve"},{"nom":"\"\u00c5sa\"\n"}])"}) {
        String const text(source);
        std::string const expected =
            internal::write_json_text(internal::parse_json_text(source).unwrap(), JsonFormat::COMPACT).toStdString();
        ::test::run_together(4, [&](int) {
            for (int round = 0; round != 50; ++round) {
                Result<JsonValue> const read = internal::parse_json_string(text);
                ASSERT_TRUE(read.has_value());
                EXPECT_EQ(internal::write_json_text(read.unwrap(), JsonFormat::COMPACT).toStdString(), expected);
            }
        });
        EXPECT_EQ(text.toStdString(), source);
    }
}

} // namespace
} // namespace zelk
