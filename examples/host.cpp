#include "platform/Version.h"

#include <iostream>

int main()
{
    std::cout << "WShared " << platform::library_version() << '\n';
}
