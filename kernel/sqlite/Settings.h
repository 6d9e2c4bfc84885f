#pragma once

#include "XEB/publ/Values/DTFormat.h"
#include "kernel/sqlite/Catalogue.h"

namespace kernel::sqlite {

/// The options of a database that SQLite has no place for.
struct Settings {
    /// An option that the catalogue does not have stays as it is.
    void Load(Catalogue const& catalogue);
    void Store(Catalogue& catalogue) const;

    xeb::DTFormat format;
    char16_t keyDelimiter = u'|';
    bool isJournaled = true;
};

} // namespace kernel::sqlite
