#pragma once

#include "XEB/publ/Values/I_Value.h"

#include <memory>

namespace pugi {
class xml_document;
}

namespace xeb {

/// An XML text, parsed once and then only read through XPath queries. Copies share the document.
/// A malformed query throws the XML library's exception, which derives from `std::exception`.
class WSHARED_API XML {
public:
    using Matrix = ArrayOfSmartPtrs<smart_ptr<ArrayOfValues>>;

    /// A malformed text throws nothing: queries run against what was read before the fault.
    explicit XML(String const& text);

    bool isValid() const { return m_error.isEmpty(); }
    /// What is wrong with the text; empty when it is valid.
    String get_ErrorStr() const { return m_error; }

    /// The text that the first selected element starts with; empty when there is none.
    String get_Value(char const* xpath) const;

    /// One row for each child of each selected node, with one value for each child of the row.
    /// A cell's attribute "Type" names its kind: bool, null, integer or float; any other cell is a
    /// STRING. Null when there is no row.
    smart_ptr<Matrix> get_Matrix(char const* xpath) const;

private:
    std::shared_ptr<pugi::xml_document const> m_document;
    String m_error;
};

} // namespace xeb
