/*
 * Gives the kernel's interfaces the destructor bodies that their classes only declare. The
 * destructor of an implementing class calls that of its interface, even an abstract one, so such a
 * class needs this library to link. An interface that declares its destructor without a body needs
 * a line here.
 */
#include "XEB/publ/Interfaces/I_Database.h"
#include "XEB/publ/Interfaces/I_Field.h"
#include "XEB/publ/Interfaces/I_FldBlob.h"
#include "XEB/publ/Interfaces/I_FldPicture.h"
#include "XEB/publ/Interfaces/I_IndexStyle.h"
#include "XEB/publ/Interfaces/I_KeyValue.h"
#include "XEB/publ/Interfaces/I_Link.h"
#include "XEB/publ/Interfaces/I_Table.h"
#include "XEB/publ/Interfaces/I_Type.h"
#include "XEB/publ/Interfaces/I_Type_Enumerated.h"

// Each destructor anchors the type information of its interface in this library.

namespace xeb {

I_Database::~I_Database() = default;
I_Field::~I_Field() = default;
I_FldBlob::~I_FldBlob() = default;
I_FldPicture::~I_FldPicture() = default;
I_IndexStyle::~I_IndexStyle() = default;
I_KeyValue::~I_KeyValue() = default;
I_Link::~I_Link() = default;
I_Table::~I_Table() = default;
I_Type::~I_Type() = default;
I_Type_Enumerated::~I_Type_Enumerated() = default;

} // namespace xeb
