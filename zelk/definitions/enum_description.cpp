/*
 * Keeps what the enum builders gather. Labels are stored and looked up under the lower-case
 * constant name, so one given for "RED" answers for "Red"; an example without a language only sets
 * the error, which `build` answers later.
 */
#include "zelk/definitions/enum_description.h"

namespace zelk::internal {

enum_description::enum_description(String className) : name(std::move(className)) {}

void enum_description::add_label(String const& constant, String const& label)
{
    labels.insert(constant.toLower(), label);
}

void enum_description::add_example(char const* builder, String const& language, String const& text)
{
    if (language.isEmpty())
        error = Error(String("[{}::example] The language name is empty.").arg(builder));
    else
        record_example(examples, language, text);
}

String enum_description::label_of(String const& constant) const
{
    auto const* label = labels.find(constant.toLower());
    return label ? *label : constant;
}

} // namespace zelk::internal
