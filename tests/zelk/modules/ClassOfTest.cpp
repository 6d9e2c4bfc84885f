#include "tests/zelk/support/testing.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/internal/object_value.h"
#include "zelk/modules/class_of.h"
#include "zelk/types/Type.h"
#include "zelk/values/Integer.h"

using namespace zelk;
using namespace zelk::internal;

TEST(TypeOf, IntersectsTheClassesAlongPrototypesAndEndsOnACycle)
{
    EXPECT_EQ(type_of(7), Integer::getType());

    List<Any> const list{1};
    HashMap<String, Integer> const map;
    object_of(list)->set_prototype(map);
    object_of(map)->set_prototype(list);
    Type const type = type_of(list);
    EXPECT_TRUE(type.isIntersection()) << type;
    EXPECT_EQ(type, type_of(map));
    object_of(list)->set_prototype(Any());
}
