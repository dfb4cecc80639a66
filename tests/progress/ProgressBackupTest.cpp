// The progress backup: a code carries every progress value and nothing else,
// an import merges without ever lowering a value, and a damaged or foreign
// code is refused with its reason, changing nothing.
#include "progress/ProgressBackup.h"

#include "core/CodeBytes.h"
#include "core/LevelShareCode.h"
#include "core/LevelText.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tintrove {
namespace {

// Judges a store by all its progress at once: the keys and values are gathered into a map, so a
// missing, extra or altered one fails the comparison. The tests export from one in-memory store,
// import into another and compare what the second then holds. ProgressBackup::IsProgressKey picks
// the keys, so a key it turns down never shows in the map and has to be checked by itself, as the
// launch count and the music volume are. For refused codes the map must still be the one from
// before the import.
std::map<std::string, int32_t> Progress(const SettingsStore& store) {
    std::map<std::string, int32_t> values;
    for (const std::string& key : store.KeysStartingWith("pp_")) {
        if (ProgressBackup::IsProgressKey(key)) {
            values[key] = store.GetInt(key, -1);
        }
    }
    return values;
}

TEST(ProgressBackupTest, ACodeCarriesEveryProgressValueAndNothingElse) {
    MemorySettingsStore from;
    // The last value is the largest an int32_t holds, so the code has to carry the full positive
    // range and not just small counts.
    const std::map<std::string, int32_t> progress = {
        {"pp_levels_cleared", 41},
        {"pp_nux_finished", 1},
        {"pp_coins_earned", 120},
        {"pp_level_cat.Level_0003_best", 4},
        {"pp_level_cat.Level_0003_stars", 3},
        {"pp_level_cat.Level_0003_wins", 2},
        {"pp_level_cat.Level_0003_win0", 6},
        {"pp_level_cat.Level_0003_win1", 4},
        {"pp_level_cat.Level_0003_time", 95},
        {"pp_level_code.c3538d78bc1a979b_best", 12},
        {"pp_stats_streak", 3},
        {"pp_stats_total_moves", 2147483647},
    };
    for (const auto& [key, value] : progress) {
        from.SetInt(key, value);
    }
    from.SetInt("pp_launch_count", 9);               // how often this device started the game
    from.SetInt("pp_progress_layout", 2);            // this store's own layout
    from.SetFloat("music_volume", 0.5f);             // a setting, not progress
    from.SetInt("pp_level_cat.Level_0004_best", -3); // damage is not carried
    const std::string code = ProgressBackup::Export(from);
    // The code has to stay within letters, digits, '-' and '_', so a '=' of base64 padding would
    // fail here. The cast matters because std::isalnum is undefined for a negative char.
    for (const char c : code) {
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') << c;
    }

    MemorySettingsStore to;
    to.SetInt("pp_launch_count", 2);
    // Blank space and line breaks around a pasted code are accepted. The target holds none of the
    // twelve progress keys yet, so each one counts as changed.
    const ProgressBackup::ImportResult result = ProgressBackup::Import(to, "\n " + code + " \n");
    EXPECT_EQ(result.Error, "");
    EXPECT_EQ(result.Changed, progress.size());
    EXPECT_EQ(Progress(to), progress);
    EXPECT_EQ(to.GetInt("pp_launch_count"), 2);
    EXPECT_FALSE(to.HasKey("music_volume"));
    EXPECT_EQ(ProgressBackup::Import(to, code).Changed, 0u) << "a second import changes nothing";
    // A player with nothing yet has a code too.
    EXPECT_EQ(ProgressBackup::Import(to, ProgressBackup::Export(MemorySettingsStore())).Changed,
              0u);
}

// What is kept is the better result, not the larger number: for a best, fewer moves win, so 7
// against 4 keeps 4 whichever side holds it, while coins of 10 against 30 keep 30.
TEST(ProgressBackupTest, AnImportNeverLowersAnything) {
    struct Field {
        const char* Key;
        std::optional<int32_t> Mine;
        std::optional<int32_t> Theirs;
        std::optional<int32_t> Kept;
    };
    // The win moves follow the wins of their level. Level a has 2 wins here and 3 there, so 7, 8,
    // 9 replace 5, 6; level b has 4 against 1, so 9, 10 stay and the other side's 2 is dropped.
    const std::vector<Field> fields = {
        {"pp_levels_cleared", 9, 5, 9},
        {"pp_coins_earned", 10, 30, 30},
        {"pp_level_cat.a_best", 7, 4, 4},
        {"pp_level_cat.b_best", 4, 7, 4},
        {"pp_level_cat.c_best", std::nullopt, 6, 6},
        {"pp_level_cat.d_best", 5, std::nullopt, 5},
        {"pp_level_cat.a_hints", 3, 1, 3},
        {"pp_stats_longest_streak", 2, 8, 8},
        // The latest win moves come from the side with more wins, as a whole.
        {"pp_level_cat.a_wins", 2, 3, 3},
        {"pp_level_cat.a_win0", 5, 7, 7},
        {"pp_level_cat.a_win1", 6, 8, 8},
        {"pp_level_cat.a_win2", std::nullopt, 9, 9},
        {"pp_level_cat.b_wins", 4, 1, 4},
        {"pp_level_cat.b_win0", 9, 2, 9},
        {"pp_level_cat.b_win1", 10, std::nullopt, 10},
    };
    MemorySettingsStore mine;
    MemorySettingsStore theirs;
    for (const Field& field : fields) {
        // An empty side leaves its key out of the store altogether, which is not the same case as
        // a stored zero.
        if (field.Mine) {
            mine.SetInt(field.Key, *field.Mine);
        }
        if (field.Theirs) {
            theirs.SetInt(field.Key, *field.Theirs);
        }
    }
    const ProgressBackup::ImportResult result =
        ProgressBackup::Import(mine, ProgressBackup::Export(theirs));
    ASSERT_EQ(result.Error, "");
    for (const Field& field : fields) {
        // HasKey is asked first because GetInt returns a number for a missing key too, which would
        // hide that nothing was stored.
        EXPECT_EQ(mine.HasKey(field.Key) ? std::optional<int32_t>(mine.GetInt(field.Key))
                                         : std::nullopt,
                  field.Kept)
            << field.Key;
    }
}

// A code's bytes as Export lays them out, with the check made to fit, so that
// only what the case changes is wrong.
std::string CodeOf(std::vector<uint8_t> bytes) {
    // The check covers just the bytes before it and goes in last, ahead of the base64url step.
    // Bytes added after it would make the import stop at the check and not reach the fault a case
    // is about.
    CodeByteWriter writer;
    writer.Append(bytes);
    writer.Word32(CodeBytes::Crc32(bytes.data(), bytes.size()));
    return CodeBytes::ToBase64Url(writer.GetBytes());
}

TEST(ProgressBackupTest, DamagedAndForeignCodesAreRefusedWithTheirReason) {
    MemorySettingsStore source;
    source.SetInt("pp_levels_cleared", 12);
    source.SetInt("pp_level_cat.Level_0001_best", 1);
    const std::string good = ProgressBackup::Export(source);
    std::string changed = good;
    // The middle character becomes 'A', or 'B' if it was 'A' already, so it differs whatever the
    // code holds, while the length and the alphabet stay valid.
    changed[good.size() / 2] = changed[good.size() / 2] == 'A' ? 'B' : 'A';
    const std::string shareCode = LevelShareCode::Make(
        ParseLevelText("2 1 4278190335 4278190335 4278190335 0 1").GetMetadata(), {});
    struct Case {
        std::string Code;
        std::string Reason;
    };
    // Each reason is a part of the message, not all of it. In the CodeOf rows the third byte
    // matches the number of bytes after it: 3 before 5, 0, 0 and 5 before the row that ends in a
    // line break. The last row is one character over the limit.
    const std::vector<Case> cases = {
        {"", "it is empty"},
        {" \n\t", "it is empty"},
        {"UAE$AAAA", "'$'"},
        {good.substr(0, good.size() - 4), "cut short"},
        {good + "AAAA", "cut short or has characters added"},
        {changed, "its check does not match"},
        {shareCode, "it is a level's share code, not a progress backup"},
        {"aGVsbG8gd29ybGQ", "it is not a progress backup"},
        {CodeOf({'P', 2, 1, 0}), "it is a backup of version 2, and this game reads version 1"},
        {CodeOf({'P', 1, 3, 5, 0, 0}), "damaged"},            // five values in three bytes
        {CodeOf({'P', 1, 5, 1, 0, 2, 'p', '\n'}), "damaged"}, // a key no store takes
        {std::string(ProgressBackup::MaxLength + 1, 'A'), "longer than any backup"},
    };
    for (const Case& c : cases) {
        // A fresh store for each case keeps one refusal from hiding another. It starts at 3 levels
        // cleared, below the 12 in the source, so a cut or changed code that was applied in part
        // could show as a raised value.
        MemorySettingsStore store;
        store.SetInt("pp_levels_cleared", 3);
        const ProgressBackup::ImportResult result = ProgressBackup::Import(store, c.Code);
        EXPECT_NE(result.Error.find(c.Reason), std::string::npos)
            << c.Code.substr(0, 40) << ": " << result.Error;
        EXPECT_EQ(Progress(store), (std::map<std::string, int32_t>{{"pp_levels_cleared", 3}}));
    }
}

} // namespace
} // namespace tintrove
