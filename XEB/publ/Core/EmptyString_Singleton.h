#pragma once

#include "XEB/publ/Core/String.h"
#include "XEB/publ/Util_classes/Singleton.h"

namespace xeb {

/// Holds the string behind `String::sEmpty`.
class EmptyString_Singleton : public Singleton<EmptyString_Singleton> {
public:
    String const& get_String() const { return m_string; }

private:
    String m_string;
};

} // namespace xeb
