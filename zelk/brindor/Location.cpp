/*
 * Wraps a kernel file location for scripts under the module brindor. A path goes through
 * location_for to a kernel object, whether it comes from the constructor, from __init__ or from
 * tryFrom, which accepts a String alone. In the other direction path_or_empty feeds both the
 * conversion to String and the display text, and it tolerates a handle with no kernel object. The
 * remaining members are bound straight to I_Location, so on such a handle they fail instead.
 */
#include "zelk/brindor/Location.h"

#include "XEB/publ/Storage/I_Disk_Location.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/classes/describe.h"
#include "zelk/core/UnsupportedConversion.h"

namespace zelk::brindor {
namespace {

using xeb::I_Location;

// Reused as the start of the property examples; std::string(EXAMPLE) is needed there because two
// char pointers cannot be added with +.
char const* const EXAMPLE = "brindor.Location('/home/user/db.wdb')";

xeb::smart_ptr<I_Location> location_for(zelk::String const& path)
{
    // The path ends at its first NUL.
    return xeb::CreateRawLocation(kernel_string(path).c_str());
}

/// The path, or the empty text for a location that holds none.
zelk::String path_or_empty(Location const& self)
{
    // Uses pointer_or_null because pointer fails on an empty handle, and this function must still
    // yield a text.
    auto const location = self.pointer_or_null();
    return location ? String(location->get_Path()) : zelk::String();
}

Location make_location(zelk::String const& path)
{
    return Location(path);
}

Option<Location> try_from(Any const& value, Option<Class_Generic> const&)
{
    return Location::tryFrom(value);
}

Any try_convert_to(Location const& self, Class_Generic const& type)
{
    // Classes are compared by identity, so only String itself matches; another target gets
    // UnsupportedConversion as a returned value, not as an exception.
    if (zelk::internal::object_of(type) != zelk::internal::object_of(zelk::String::getClass()))
        return UnsupportedConversion();
    return path_or_empty(self);
}

zelk::String display(Location const& self)
{
    // An empty handle shows as null here, though the conversion to String gives the empty text for
    // it.
    return self.pointer_or_null() ? path_or_empty(self) : zelk::String("null");
}

// The cast selects the signature that takes a xeb::String, as a bare member address does not say
// which overload is meant.
constexpr auto CHILD_NAMED =
    static_cast<xeb::smart_ptr<I_Location> (I_Location::*)(xeb::String const&) const>(&I_Location::get_ChildLocation);
constexpr auto PUT_PATH = static_cast<void (I_Location::*)(xeb::String const&)>(&I_Location::put_Path);

} // namespace

Location::Location(zelk::String const& path) : Any(boxing(location_for(path))) {}

Option<Location> Location::tryFrom(Any const& value)
{
    auto const path = zelk::String::cast(value);
    return path.has_value() ? Option<Location>(Location(path.unwrap())) : Option<Location>();
}

Class<Location> const& Location::getClass()
{
    return describe_once<Location>([](class_builder& type) {
        type.module("brindor")
            .extends<I_Cloneable, I_RuntimeOnly>()
            .example_js_py(EXAMPLE)
            .override_methods<I_Cloneable>(method(I_Cloneable::$clone, &I_Location::Clone),
                                           method(I_Cloneable::$deepClone, &I_Location::Clone))
            .methods(method(Any::$__display__, display),
                     method(Any::$__init__, make_location, "disk_path").independent().example_js_py(EXAMPLE),
                     method(Any::$__tryConvertTo__, try_convert_to),
                     method(Any::$__tryFrom__, try_from).independent().defaults(None()),
                     method("childLocation", CHILD_NAMED, "self, name")
                         .doc("If this Location object points to a directory then returns a new Location object that "
                              "corresponds to the child directory within the current directory.")
                         .example_js_py("brindor.Location('/home').childLocation('user')"))
            .properties(property<Boolean>("isUndefined")
                            .getter(&I_Location::get_IsUndefined)
                            .doc("TRUE if this location object do not have specified yet.")
                            .example_js_py(std::string(EXAMPLE) + ".isUndefined"),
                        property<Location>("parentDirectory")
                            .getter(&I_Location::get_ParentDirectory)
                            .doc("Parent directory.")
                            .example_js_py(std::string(EXAMPLE) + ".parentDirectory"),
                        property<zelk::String>("path")
                            .getter(&I_Location::get_Path)
                            .setter(PUT_PATH)
                            .doc("The full path of this location.")
                            .example_js_py(std::string(EXAMPLE) + ".path"))
            .fields($_location);
    });
}

} // namespace zelk::brindor
