/*
 * Moves the options between their fields and the catalogue's entry for the database, with one list
 * of names and fields serving both directions.
 */
#include "kernel/sqlite/Settings.h"

namespace kernel::sqlite {
namespace {

/// Calls `visit` with the name of each option in the catalogue, and the option.
void ForEachOption(auto& settings, auto visit)
{
    // These names are the keys under which the values are stored, so renaming one makes Load miss
    // what was saved before.
    visit("dateSeparator", settings.format.dateSeparator);
    visit("timeSeparator", settings.format.timeSeparator);
    visit("dateOrder", settings.format.dateOrder);
    visit("centuryBoundary", settings.format.centuryBoundary);
    visit("centuryAboveBoundary", settings.format.centuryAboveBoundary);
    visit("centuryUpToBoundary", settings.format.centuryUpToBoundary);
    visit("keyDelimiter", settings.keyDelimiter);
    visit("journaled", settings.isJournaled);
}

} // namespace

void Settings::Load(Catalogue const& catalogue)
{
    ForEachOption(*this, [&]<class T>(char const* name, T& option) {
        // The present value is passed as the fallback, which is how an absent option stays
        // unchanged.
        option = static_cast<T>(catalogue.Integer(Catalogue::kDatabase, name, static_cast<int64_t>(option)));
    });
}

void Settings::Store(Catalogue& catalogue) const
{
    ForEachOption(*this, [&](char const* name, auto option) {
        catalogue.Set(Catalogue::kDatabase, name, static_cast<int64_t>(option));
    });
}

} // namespace kernel::sqlite
