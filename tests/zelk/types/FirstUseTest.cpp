#include "tests/support/ChildProcess.h"

#include <gmock/gmock.h>

namespace {

TEST(FirstUse, EachClassMayBeTheFirstThingAProcessTouches)
{
    for (auto [name, shown] :
         {std::pair{"Boxed", "Boxed: Wrapper around of a C/C++ raw value."},
          {"Boxed<long>", "Boxed<CXX_long>: Wrapper around of a C/C++ raw value."},
          {"Generator", "Generator: Implementation of iterator over a generator function."},
          {"Generic", "Generic: Instances of the 'Generic' represent generic classes in a running application."},
          {"Generic<List>",
           "Generic<List>: Instances of the 'Generic' represent generic classes in a running application."},
          {"Importance",
           "Importance: Defines importance levels for various entities such as properties, methods, etc."},
          {"JsonFormat", "JsonFormat: JSON format options."},
          {"List", "List: A mutable ordered collection."},
          {"List<Integer>", "List<Integer>: A mutable ordered collection."},
          {"None", "None: No object."},
          {"Ordering", "Ordering: Result type of a comparison."},
          {"Range", "Range: An immutable sequence of integers defined by start, stop and step."},
          {"RawPointer", "RawPointer: Opaque non-owning native pointer."},
          {"SequenceIterator", "SequenceIterator: A common implementation of iterator over a sequence."},
          {"Tuple", "Tuple: A finite ordered list of elements."},
          {"Type", "Type: Type-mask from classes and/or functions."},
          {"TypeValue", "TypeValue: A type that matches exactly one value"},
          {"TypeVariable", "TypeVariable: Placeholder for a type"},
          {"Undefined", "Undefined: Indicates the absence of a value."},
          {"WeakRef", "WeakRef: Weak reference to an object."}})
        EXPECT_THAT(::test::ChildProcess({FIRST_USE, name}).finish(), testing::StartsWith(shown)) << name;
}

} // namespace
