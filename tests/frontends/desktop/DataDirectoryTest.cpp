/*
 * Checks how the data folder is chosen: an explicit override as it stands, then an absolute XDG
 * path with tintrove added, then .local/share/tintrove under the home folder, and an error when
 * none is given.
 */
#include "frontends/desktop/DataDirectory.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

TEST(DataDirectoryTest, OverrideThenXdgThenHome) {
    struct Case {
        const char* Name;
        std::string Override;
        const char* Xdg;
        const char* Home;
        std::string Want; // "" for an error
    };
    const Case cases[] = {
        {"override wins", "/tmp/d", "/x", "/h", "/tmp/d"},
        {"xdg", "", "/x", "/h", "/x/tintrove"},
        {"relative xdg is ignored", "", "x", "/h", "/h/.local/share/tintrove"},
        {"home", "", nullptr, "/h", "/h/.local/share/tintrove"},
        {"nothing to go on", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string error;
        EXPECT_EQ(ResolveDataDirectory(c.Override, c.Xdg, c.Home, error), c.Want);
        // Result and message exclude each other: an empty path needs a reason, a found one must
        // leave error empty.
        EXPECT_EQ(error.empty(), !c.Want.empty()) << error;
    }
    EXPECT_EQ(SettingsFileIn("/x/tintrove"), "/x/tintrove/settings.txt");
}

} // namespace
} // namespace tintrove
