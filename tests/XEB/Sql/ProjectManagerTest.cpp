#include "XEB/publ/Sql/ProjectManager.h"

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Sql/PointerChecks.h"
#include "tests/XEB/support/Sibling.h"

#include <functional>

namespace xeb::wsql {
namespace {

struct Project : RefCounted<I_WProject> {
    explicit Project(char const* projectName) : name(projectName) { Manager().RegisterProject(this); }
    ~Project() override { Manager().UnRegisterProject(this); }

    static ProjectManager& Manager() { return *ProjectManager::get_ProjectManager(); }

    String const& get_Name() const override { return name; }
    bool get_DestroyFlag() const override { return flag; }
    bool get_CanDestroy() const override { return canDestroy; }
    void Destroy() override
    {
        ++destroyed;
        onDestroy();
    }

    String name;
    bool flag = true;
    bool canDestroy = true;
    int destroyed = 0;
    std::function<void()> onDestroy = [] {};
};

TEST(ProjectManager, FindsProjectsByPositionAndByNameUpToTheFirstDot)
{
    ProjectManager& manager = Project::Manager();
    Project sales("Sales.2024.wsp"), stock("Stock"), staff("Staff.wsp");
    manager.RegisterProject(&sales);
    manager.UnRegisterProject(&stock);

    EXPECT_EQ(manager.get_ProjectCount(), 2u);
    EXPECT_EQ(manager.get_Project(0), nullptr);
    EXPECT_EQ(manager.get_Project(2), &staff);
    EXPECT_EQ(manager.get_Project(3), nullptr);
    EXPECT_EQ(manager.get_Project(u"SALES"), &sales);
    EXPECT_EQ(manager.get_Project(u"Staff.wsp"), nullptr);
    EXPECT_TRUE(IsValidProjectPointer(&staff));
    EXPECT_FALSE(IsValidProjectPointer(&stock));
}

TEST(ProjectManager, DestroyingVisitsEachProjectOnceWhateverItDoes)
{
    ProjectManager& manager = Project::Manager();
    Project leaving("a"), throwing("b"), taken("c"), other("d"), busy("e"), last("f");
    leaving.onDestroy = [&] {
        manager.UnRegisterProject(&leaving);
        manager.UnRegisterProject(&taken);
    };
    throwing.onDestroy = [] { throw xReportError(); };
    other.flag = false;
    busy.canDestroy = false;

    manager.Destroy_Projects(true);

    for (Project const* project : {&leaving, &throwing, &last})
        EXPECT_EQ(project->destroyed, 1) << project->name.bytes();
    for (Project const* project : {&taken, &other, &busy})
        EXPECT_EQ(project->destroyed, 0) << project->name.bytes();
    EXPECT_EQ(manager.get_ProjectCount(), 0u);
}

} // namespace
} // namespace xeb::wsql
