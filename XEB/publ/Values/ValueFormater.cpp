#include "XEB/publ/Values/ValueFormater.h"

#include <atomic>

namespace xeb {
namespace {

constinit std::atomic<ValueFormaterCreator> gCreator = nullptr;

} // namespace

void SetCreateValueFormaterFunction(ValueFormaterCreator creator)
{
    gCreator = creator;
}

smart_ptr<I_ValueFormater> CreateLocalValueFormater(String const* first, EFormat kind, String const* second)
{
    ValueFormaterCreator const creator = gCreator;
    return creator ? creator(first, kind, second) : nullptr;
}

} // namespace xeb
