#include "tests/support/ChildProcess.h"

#include <gmock/gmock.h>

#include <ostream>

namespace {

struct FirstClass {
    char const* name;
    char const* shown;
};

/// The test's name ends with the class's, as gtest and ctest print it.
void PrintTo(FirstClass const& first, std::ostream* out)
{
    *out << first.name;
}

constexpr FirstClass kClasses[]{
    {"Boxed", "Boxed: Wrapper around of a C/C++ raw value."},
    {"Boxed<long>", "Boxed<CXX_long>: Wrapper around of a C/C++ raw value."},
    {"Generator", "Generator: Implementation of iterator over a generator function."},
    {"Generic", "Generic: Instances of the 'Generic' represent generic classes in a running application."},
    {"Generic<List>", "Generic<List>: Instances of the 'Generic' represent generic classes in a running application."},
    {"Importance", "Importance: Defines importance levels for various entities such as properties, methods, etc."},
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
    {"WeakRef", "WeakRef: Weak reference to an object."},
};

// Each class starts a process of its own and is a test of its own, so that the processes run side by side.
class FirstUse : public testing::TestWithParam<FirstClass> {};

TEST_P(FirstUse, EachClassMayBeTheFirstThingAProcessTouches)
{
    auto const [name, shown] = GetParam();
    EXPECT_THAT(::test::ChildProcess({FIRST_USE, name}).finish(), testing::StartsWith(shown)) << name;
}

INSTANTIATE_TEST_SUITE_P(EachClass, FirstUse, testing::ValuesIn(kClasses));

} // namespace
