#include "tests/zelk/support/testing.h"
#include "zelk/core/Error.h"
#include "zelk/internal/object_value_instance.h"

using namespace zelk;

TEST(Keys, ADeclaredKeyIsTheInternedKeyOfItsText)
{
    EXPECT_EQ(String::$$isView.name(), "isView");
    EXPECT_EQ(String::$arg.id(), meta_method_untyped("arg").id());
    EXPECT_EQ(Error::$_message.name(), "_message");
    EXPECT_EQ(std::string_view(Error::$_message.dataUtf8(), Error::$_message.lengthUtf8()), "_message");

    // One text gives one key of each kind, whatever form the text has, and different keys for different kinds.
    EXPECT_EQ(meta_method_untyped("size"), meta_method_untyped(String(u"size")));
    EXPECT_NE(meta_field_untyped("size").id(), meta_method_untyped("size").id());
    EXPECT_EQ(meta_property_untyped("").name(), "");
}
