/*
 * Looks a paper name up in a fixed table, whatever the case of its ASCII letters, and answers with
 * the row's code. The scan compares whole names, spaces included, so "10x14" and "10 x 14" each
 * need a row.
 */
#include "XEB/publ/Services/PaperCodes.h"

#include "XEB/publ/Util_classes/Ascii.h"

namespace xeb {

namespace {

struct Paper {
    std::u16string_view name;
    int16_t code;
};

// Names stand in lower case, because only the caller's name is lowered for the comparison; a row
// with a capital could not match. Names may share a code, as "b4" and "b4 (jis)" give 12.
constexpr Paper kPapers[] = {
    {u"letter", 1},
    {u"letter small", 2},
    {u"tabloid", 3},
    {u"ledger", 4},
    {u"legal", 5},
    {u"statement", 6},
    {u"executive", 7},
    {u"a3", 8},
    {u"a4", 9},
    {u"a4 small", 10},
    {u"a5", 11},
    {u"b4", 12},
    {u"b4 (jis)", 12},
    {u"b5", 13},
    {u"b5 (jis)", 13},
    {u"folio", 14},
    {u"quarto", 15},
    {u"10 x 14", 16},
    {u"10x14", 16},
    {u"11 x 17", 17},
    {u"11x17", 17},
    {u"note", 18},
    {u"envelope #9", 19},
    {u"envelope #10", 20},
    {u"envelope #11", 21},
    {u"envelope #12", 22},
    {u"envelope #14", 23},
    {u"c", 24},
    {u"d", 25},
    {u"e", 26},
    {u"envelope dl", 27},
    {u"envelope c5", 28},
    {u"envelope c3", 29},
    {u"envelope c4", 30},
    {u"envelope c6", 31},
    {u"envelope c65", 32},
    {u"envelope b4", 33},
    {u"envelope b5", 34},
    {u"envelope b6", 35},
    {u"envelope", 36},
    {u"envelope monarch", 37},
    {u"monarch", 37},
    {u"fanfold", 39},
    {u"b4 (iso)", 42},
    {u"japanese postcard", 43},
    {u"9 x 11", 44},
    {u"9x11", 44},
    {u"10 x 11", 45},
    {u"10x11", 45},
    {u"15 x 11", 46},
    {u"15x11", 46},
    {u"envelope invite", 47},
    {u"letter extra", 50},
    {u"legal extra", 51},
    {u"tabloid extra", 52},
    {u"a4 extra", 53},
    {u"a4 plus", 60},
    {u"a2", 66},
    {u"a6", 70},
    {u"12 x 11", 90},
    {u"12x11", 90},
};

} // namespace

int16_t GetPaperCodeByName(String const& name)
{
    for (Paper const& paper : kPapers) {
        if (std::ranges::equal(name.view(), paper.name, {}, ascii::ToLower<char16_t>))
            return paper.code;
    }
    // No row has code 0, so callers can take it as no match.
    return 0;
}

} // namespace xeb
