// The catalogue file: the shipped one loads whole, and every way of breaking a
// catalogue is reported with its file and line.
#include "core/LevelCatalogueFile.h"

#include "core/LevelsManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tintrove {
namespace {

namespace fs = std::filesystem;

TEST(LevelCatalogueFileTest, TheShippedCatalogueLoadsAndEveryLevelParses) {
    const LevelCatalogue catalogue =
        LoadLevelCatalogue(std::string(TINTROVE_SOURCE_DIR) + "/data/Levels");
    // The streamed text is evaluated only when the expectation fails, so front() is reached only
    // when there is an error to show.
    EXPECT_TRUE(catalogue.Errors.empty()) << catalogue.Errors.front();
    ASSERT_GE(catalogue.LevelCount(), 4u);
    for (const LevelFilesPerStep& group : catalogue.Groups) {
        for (const LevelFiles& level : group.LevelMetas) {
            // The loader keeps the level's text without vouching for its contents here, so each
            // text is parsed separately; a failure prints the level's name and the loop goes on.
            const LevelParseResult parsed = LevelsManager::LoadMetadata(level.LevelText.Text);
            EXPECT_TRUE(parsed.IsOk()) << level.LevelText.Name;
            EXPECT_TRUE(level.TargetSprite) << level.LevelText.Name;
        }
    }
}

class BrokenCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder, so tests of this fixture do not share files and
        // one test's TearDown cannot remove what another is using.
        Folder = fs::path(::testing::TempDir()) /
                 ("catalogue-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Folder / "Images");
        // A readable level and an existing picture, so that each broken catalogue below fails for
        // the fault in its own line and not for a missing file.
        Write("a.txt", "1 1 0 0 1");
        Write("Images/a.png", "not checked here");
    }
    void TearDown() override { fs::remove_all(Folder); }

    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the loader reads it. Opening truncates, so a second Write under the same name replaces
        // the first.
        std::ofstream(Folder / name) << text;
    }

    fs::path Folder;
};

TEST_F(BrokenCatalogueTest, EachProblemIsReportedWithItsLine) {
    struct Case {
        std::string Text;
        std::string Error; // the first error, exactly
    };
    const std::vector<Case> cases = {
        {"level a.txt Images/a.png\n", "Catalogue.txt:1: a level before the first group"},
        {"group x\n", "Catalogue.txt:1: expected 'group STEPS'"},
        {"group 1\nlevel a.txt\n", "Catalogue.txt:2: expected 'level TEXT PICTURE [ANIMATION]'"},
        {"group 1\nlevels a.txt Images/a.png\n", "Catalogue.txt:2: unknown entry 'levels'"},
        {"group 1\nlevel missing.txt Images/a.png\n",
         "Catalogue.txt:2: missing.txt: cannot read: No such file or directory"},
        {"group 1\nlevel a.txt Images/none.png\n",
         "Catalogue.txt:2: Images/none.png: missing picture"},
        {"group 1\nlevel ../a.txt Images/a.png\n",
         "Catalogue.txt:2: paths must stay inside the levels folder"},
        {"group 1\nlevel /etc/passwd Images/a.png\n",
         "Catalogue.txt:2: paths must stay inside the levels folder"},
    };
    for (const Case& c : cases) {
        Write("Catalogue.txt", c.Text);
        const LevelCatalogue catalogue = LoadLevelCatalogue(Folder.string());
        // Has to be an ASSERT: front() on an empty vector is undefined. A failure here ends the
        // test, and the remaining cases do not run.
        ASSERT_FALSE(catalogue.Errors.empty()) << c.Text;
        EXPECT_EQ(catalogue.Errors.front(), c.Error);
        // A faulty entry must not be counted as a level, even where the group line before it was
        // good.
        EXPECT_EQ(catalogue.LevelCount(), 0u) << c.Text;
    }
}

TEST_F(BrokenCatalogueTest, GoodEntriesLoadBesideCommentsAndBlankLines) {
    // The group line ends in "\r\n" and must still read as 4 steps. The third word of the level
    // line is the optional animation name.
    Write("Catalogue.txt", "# groups\n\ngroup 4\r\nlevel a.txt Images/a.png spin\n");
    const LevelCatalogue catalogue = LoadLevelCatalogue(Folder.string());
    EXPECT_TRUE(catalogue.Errors.empty());
    ASSERT_EQ(catalogue.Groups.size(), 1u);
    EXPECT_EQ(catalogue.Groups[0].Steps, 4);
    const LevelFiles& level = catalogue.Groups[0].LevelMetas.at(0);
    EXPECT_EQ(level.LevelText.Text, "1 1 0 0 1");
    EXPECT_EQ(level.AnimCtrl.Name, "spin");
}

TEST_F(BrokenCatalogueTest, AMissingCatalogueSaysSo) {
    // SetUp writes no Catalogue.txt, so the folder exists but the file does not. The message then
    // carries the full path and no line number.
    const LevelCatalogue catalogue = LoadLevelCatalogue(Folder.string());
    ASSERT_EQ(catalogue.Errors.size(), 1u);
    EXPECT_EQ(catalogue.Errors[0],
              (Folder / "Catalogue.txt").string() + ": cannot read: No such file or directory");
}

} // namespace
} // namespace tintrove
