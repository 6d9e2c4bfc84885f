/*
 * Describes the class of the JSON writer's options, adding only its doc text.
 */
#include "zelk/types/JsonFormat.h"

#include "zelk/types/describe_enum.h"

namespace zelk {

Class<JsonFormat> const& JsonFormat::getClass()
{
    return describe_enum<JsonFormat>([](auto& type) { type.doc("JSON format options."); });
}

} // namespace zelk
