/*
 * Keeps the process-wide list of open projects as plain pointers, so a project must unregister
 * before it goes away.
 */
#include "XEB/publ/Sql/ProjectManager.h"

namespace xeb::wsql {

ProjectManager::ProjectManager() = default;
ProjectManager::~ProjectManager() = default;

ProjectManager* ProjectManager::get_ProjectManager()
{
    return Instance();
}

void ProjectManager::CleanUp()
{
    Singleton::CleanUp();
}

void ProjectManager::RegisterProject(I_WProject* project)
{
    // Keeps null out of the list, whose entries are handed to callbacks as references.
    if (project)
        m_projects.Add(project);
}

void ProjectManager::UnRegisterProject(I_WProject* project)
{
    m_projects.Remove(project);
}

uint32_t ProjectManager::get_ProjectCount() const
{
    return m_projects.get_Count();
}

I_WProject* ProjectManager::get_Project(uint32_t index) const
{
    return m_projects.At(index);
}

I_WProject* ProjectManager::get_Project(char16_t const* name) const
{
    return m_projects.Find([&](I_WProject const& project) { return Registry<I_WProject>::IsNamed(project, name); });
}

void ProjectManager::Destroy_Projects(bool which)
{
    m_projects.Drain([&](I_WProject& project) {
        // The flag is tested first, so a project meant for the other call is not asked whether it
        // can be destroyed.
        if (project.get_DestroyFlag() == which && project.get_CanDestroy())
            project.Destroy();
    });
}

} // namespace xeb::wsql
