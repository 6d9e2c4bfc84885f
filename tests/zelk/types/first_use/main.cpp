// A host whose first use of the object system is the class named by its argument, before `zelk_init`. It prints the
// class's name and doc.

#include "zelk/collections/List.h"
#include "zelk/collections/Range.h"
#include "zelk/collections/SequenceIterator.h"
#include "zelk/collections/Tuple.h"
#include "zelk/modules/startup.h"
#include "zelk/types/Boxed.h"
#include "zelk/types/Generator.h"
#include "zelk/types/Generic.h"
#include "zelk/types/Importance.h"
#include "zelk/types/JsonFormat.h"
#include "zelk/types/None.h"
#include "zelk/types/Ordering.h"
#include "zelk/types/RawPointer.h"
#include "zelk/types/Type.h"
#include "zelk/types/TypeValue.h"
#include "zelk/types/TypeVariable.h"
#include "zelk/types/Undefined.h"
#include "zelk/types/WeakRef.h"

#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

using namespace zelk;

Class_Generic class_named(std::string const& name)
{
    // The values are functions, so building the map asks for no class. A map of ready class
    // objects would use all of them at once, and the named class would no longer be the first one
    // used.
    std::map<std::string, std::function<Class_Generic()>> const classes{
        {"Boxed", [] { return Boxed_Generic::getClass(); }},
        {"Boxed<long>", [] { return Boxed<int64_t>::getClass(); }},
        {"Generator", [] { return Generator_Generic::getClass(); }},
        {"Generic", [] { return Generic_Generic::getClass(); }},
        {"Generic<List>", [] { return Generic<List_Generic>::getClass(); }},
        {"Importance", [] { return Importance::getClass(); }},
        {"JsonFormat", [] { return JsonFormat::getClass(); }},
        {"List", [] { return List_Generic::getClass(); }},
        {"List<Integer>", [] { return List<Integer>::getClass(); }},
        {"None", [] { return None::getClass(); }},
        {"Ordering", [] { return Ordering::getClass(); }},
        {"Range", [] { return Range::getClass(); }},
        {"RawPointer", [] { return RawPointer::getClass(); }},
        {"SequenceIterator", [] { return SequenceIterator_Generic::getClass(); }},
        {"Tuple", [] { return Tuple_Generic::getClass(); }},
        {"Type", [] { return Type::getClass(); }},
        {"TypeValue", [] { return TypeValue::getClass(); }},
        {"TypeVariable", [] { return TypeVariable::getClass(); }},
        {"Undefined", [] { return Undefined::getClass(); }},
        {"WeakRef", [] { return WeakRef_Generic::getClass(); }},
    };
    // Only the chosen function runs. A name that is not a key makes at throw std::out_of_range,
    // which main does not catch, so the process ends abnormally instead of with one of main's exit
    // codes.
    return classes.at(name)();
}

} // namespace

int main(int argc, char** argv)
{
    // The exit code tells the outcomes apart: 2 for a wrong number of arguments, 1 when zelk_init
    // fails and 0 once the line is printed.
    if (argc != 2)
        return 2;
    // Must stay ahead of zelk_init, because the point is to reach the class while nothing has been
    // started up.
    Class_Generic const type = class_named(argv[1]);
    if (!zelk_init())
        return 1;
    // The temporary strings live until the end of this statement, so the pointers from c_str are
    // valid throughout the printf call.
    std::printf("%s: %s\n", type.name().toStdString().c_str(), type.doc().toStdString().c_str());
    return 0;
}
