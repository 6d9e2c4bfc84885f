// A host that prints and logs through the builtins of the module "zelk", as a script does. It logs once before
// `zelk_init`, when nothing is described yet, and counts the error records that start-up left on the default logger.
// With the argument "warnings-as-errors" it turns warnings into errors before it starts, and with "lint" it turns on
// every warning of the class checks.

#include "zelk/callables/I_Callable.h"
#include "zelk/collections/List.h"
#include "zelk/core/WarningID.h"
#include "zelk/logging/Logger.h"
#include "zelk/logging/log.h"
#include "zelk/modules/lookup.h"
#include "zelk/modules/startup.h"

#include <cstdio>
#include <string>

namespace {

using namespace zelk;

I_Callable_Generic builtin(char const* name)
{
    return I_Callable_Generic::cast(find_function(String(std::string("zelk.") + name))).unwrap();
}

int errors_kept()
{
    int errors = 0;
    for (LogRecord const& record : get_logger().records())
        errors += record.level().value() >= LogRecord::Level::ERROR_LEVEL;
    return errors;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "warnings-as-errors")
        set_warning_enabled(WarningID::WARNING_IS_ERROR, true);
    else if (argc == 2 && std::string(argv[1]) == "lint")
        set_warning_enabled(static_cast<WarningID>(~0u & ~static_cast<uint32_t>(WarningID::WARNING_IS_ERROR)), true);
    else if (argc != 1)
        return 2;
    log_info("before start");
    if (!zelk_init())
        return 1;
    std::printf("errors at start: %d\n", errors_kept());
    std::fflush(stdout);

    builtin("print")("a", 1, List<Any>{2, "b"});
    builtin("print")();
    builtin("print")(String(u"x\0y", 3));
    builtin("print_error")(List<Any>{3, "c"});
    builtin("log_info")("info");
    builtin("log_warning")("warning");
    builtin("log_error")("error");
    builtin("log_critical")("critical");
    get_logger().debug("debug");
    internal::log_assert_error(nullptr);
    internal::log_assert_error("broken");
    return 0;
}
