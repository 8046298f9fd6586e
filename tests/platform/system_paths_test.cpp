#include "platform/system_paths.h"

#include <gtest/gtest.h>

#include <string>

TEST(SystemPaths, PathInFolderComparesWholeNames) {
    struct Case {
        std::string path, folder;
        bool in;
    };
#ifdef _WIN32
    const Case cases[] = {
        {"C:\\Program Files\\Tramlo\\", "C:\\Program Files", true},
        {"c:\\program files\\tramlo", "C:\\Program Files\\", true},
        {"C:\\Program Files", "C:\\Program Files", true},
        {"C:/Program Files/Tramlo", "C:\\Program Files", true},
        {"C:\\Program Files (x86)\\Tramlo", "C:\\Program Files", false},
        {"C:\\Program", "C:\\Program Files", false},
        {"D:\\Tramlo", "C:\\Program Files", false},
        {"C:\\Tramlo", "", false},
    };
#else
    const Case cases[] = {
        {"/usr/bin/", "/usr", true},
        {"/usr/local/lib/tramlo", "/usr/", true},
        {"/usr", "/usr", true},
        {"/usr2/bin", "/usr", false},
        {"/home/me/usr/bin", "/usr", false},
        {"/opt", "/usr", false},
        {"/home/me", "", false},
    };
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " in " + c.folder);
        EXPECT_EQ(PathInFolder(c.path, c.folder), c.in);
    }
    for (const std::string& folder : SystemProgramFolders()) EXPECT_FALSE(folder.empty());
}
