// XML documents, and the values in their cells.

#include "XEB/publ/Documents/XML.h"
#include "tests/fuzz/XEB/support/Input.h"

void fuzz::run(std::string_view input)
{
    xeb::XML const document{xeb::String(input)};
    document.get_Value("//*");
    document.get_Matrix("/*");
}
