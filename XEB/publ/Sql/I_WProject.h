#pragma once

#include "XEB/publ/Core/I_Unknown.h"
#include "XEB/publ/Core/String.h"

namespace xeb::wsql {

/// An open project, as far as `ProjectManager` needs to know it. The project library implements it.
class WSHARED_API I_WProject : public I_Unknown {
public:
    virtual String const& get_Name() const = 0;
    /// Which of the two calls of `ProjectManager::Destroy_Projects` is meant for this project.
    virtual bool get_DestroyFlag() const = 0;
    virtual bool get_CanDestroy() const = 0;
    virtual void Destroy() = 0;

    ~I_WProject() override;
};

} // namespace xeb::wsql
