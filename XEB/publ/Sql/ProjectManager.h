#pragma once

#include "XEB/publ/Services/Registry.h"
#include "XEB/publ/Sql/I_WProject.h"
#include "XEB/publ/Util_classes/Singleton.h"

namespace xeb::wsql {

/// The open projects of the process. A project registers when it opens and unregisters when it closes; the manager
/// keeps none alive.
class WSHARED_API ProjectManager : public SingletonEternal<ProjectManager> {
public:
    static ProjectManager* get_ProjectManager();
    /// Destroys the manager, which nobody may be using. The projects stay as they are.
    static void CleanUp();

    /// Does nothing for a project that is registered.
    void RegisterProject(I_WProject* project);
    void UnRegisterProject(I_WProject* project);

    uint32_t get_ProjectCount() const;
    /// Null for a position outside 1 to the count.
    I_WProject* get_Project(uint32_t index) const;
    I_WProject* get_Project(std::same_as<int> auto index) const { return get_Project(static_cast<uint32_t>(index)); }
    /// The first project whose name up to its first dot is `name` in any letter case, or null.
    I_WProject* get_Project(char16_t const* name) const;
    Registry<I_WProject> const& get_Projects() const { return m_projects; }

    /// Destroys the projects that can be and whose flag is `which`, and unregisters all. Never throws.
    void Destroy_Projects(bool which);

private:
    friend class Singleton<ProjectManager>;
    ProjectManager();
    ~ProjectManager() override;

    Registry<I_WProject> m_projects;
};

} // namespace xeb::wsql
