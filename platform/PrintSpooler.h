#pragma once

#include "platform/DeviceMode.h"
#include "platform/Export.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// The system's printing service. Names are UTF-8. Any thread may call it.
class WSHARED_API PrintSpooler {
public:
    /// An open printer, which its destructor closes.
    class Printer {
    public:
        virtual ~Printer() = default;

        /// What a job gets unless it asks for something else; nothing when the printer does not say.
        virtual std::optional<DEVMODEW> settings() = 0;

        /// Replaces what the printer cannot do by what it can. False when it refuses the settings.
        virtual bool validate(DEVMODEW& settings) = 0;
    };

    virtual ~PrintSpooler() = default;

    /// Empty when there is none.
    virtual std::string defaultPrinter() = 0;

    virtual std::vector<std::string> printers() = 0;

    /// Null when there is no such printer.
    virtual std::unique_ptr<Printer> open(std::string const& name) = 0;

    /// CUPS, unless it was replaced. It has no printers when no server answers.
    static PrintSpooler& current();

    /// Puts the caller's spooler in the place of CUPS, until it is called with null.
    static void replace(PrintSpooler* spooler) noexcept;
};

} // namespace platform
