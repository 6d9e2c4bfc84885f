#include "zelk/callables/signature_text.h"

#include "zelk/internal/object_value_callable.h"
#include "zelk/modules/display.h"
#include "zelk/types/Type.h"
#include "zelk/values/String.h"
#include "zelk/values/string_builder.h"

namespace zelk::internal {

String signature_text(object_value_callable const& callable, SignatureText form)
{
    any_vector const types = callable.generate_signature(nullptr);
    any_vector const defaults = form == SignatureText::WITH_DEFAULTS ? callable.defaults() : any_vector();
    string_builder text;
    text.append("(");
    for (size_t index = 1; index < types.size(); ++index) {
        text.append(index == 1 ? " " : ", ").append(borrow<Type>(types[index])->name());
        if (size_t const remaining = types.size() - index; remaining <= defaults.size())
            text.append(" = ").append(display(defaults[defaults.size() - remaining]));
    }
    return text.append(types.size() > 1 ? " ) -> " : ") -> ").append(callable.result_type().name()).build();
}

int32_t count_parameters(std::string_view signature) noexcept
{
    size_t const open = signature.find('(');
    size_t const close = signature.rfind(')');
    if (open == signature.npos || close == signature.npos || close < open)
        return -1;
    auto const list = signature.substr(open + 1, close - open - 1);
    if (list.find_first_not_of(" \t\r\n") == list.npos)
        return 0;

    int32_t count = 1;
    int32_t depth = 0;
    bool quoted = false;
    for (char const c : list) {
        quoted ^= c == '\'';
        if (quoted)
            continue;
        depth += (c == '<') - (c == '>');
        count += c == ',' && depth == 0;
    }
    return count;
}

} // namespace zelk::internal
