// The settings store over browser storage: every change written through as one
// whole item, a damaged item kept aside and reported with its good lines kept,
// and storage that is refused or full leaving the game playing in memory and
// saying so.
#include "frontends/web/BrowserSettingsStore.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tintrove {
namespace {

using Status = BrowserSettingsStore::OpenStatus;
constexpr const char* Item = BrowserSettingsStore::ItemKey;

// localStorage as a map; it can refuse every read or, like a full quota,
// every write.
class FakeStorage final : public BrowserStorage {
public:
    std::map<std::string, std::string> Items;
    bool Refused = false;
    bool Full = false;
    int Writes = 0;

    ReadStatus Read(const std::string& key, std::string& text, std::string& error) override {
        if (Refused) {
            error = "SecurityError: access is denied";
            return ReadStatus::Failed;
        }
        const auto found = Items.find(key);
        if (found == Items.end()) {
            return ReadStatus::Missing;
        }
        text = found->second;
        return ReadStatus::Found;
    }
    std::string Write(const std::string& key, const std::string& text) override {
        if (Refused || Full) {
            return Refused ? "SecurityError: access is denied" : "QuotaExceededError";
        }
        ++Writes;
        Items[key] = text;
        return {};
    }
    std::string Remove(const std::string& key) override {
        Items.erase(key);
        return {};
    }
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(BrowserSettingsStoreTest, EveryChangeIsWrittenThroughAndReadsBackAfterAReload) {
    FakeStorage storage;
    {
        BrowserSettingsStore store(storage);
        EXPECT_EQ(store.Open().Status, Status::CreatedNew);
        EXPECT_TRUE(storage.Items.empty());
        store.SetInt("pp_levels_cleared", 3);
        EXPECT_EQ(storage.Items.at(Item), "tintrove-settings 1\nint pp_levels_cleared 3\n");
        store.SetFloat("music_volume", 0.3f);
        store.SetInt("pp_levels_cleared", 4);
        // A value it already holds writes nothing.
        const int writes = storage.Writes;
        store.SetInt("pp_levels_cleared", 4);
        EXPECT_EQ(storage.Writes, writes);
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        EXPECT_TRUE(store.LastError().empty());
    }
    // The tab is gone; the next visit finds the last write.
    BrowserSettingsStore reloaded(storage);
    EXPECT_EQ(reloaded.Open().Status, Status::Loaded);
    EXPECT_EQ(reloaded.GetInt("pp_levels_cleared", -1), 4);
    EXPECT_FLOAT_EQ(reloaded.GetFloat("music_volume", -1.0f), 0.3f);
    EXPECT_FALSE(reloaded.HasKey("gone"));
}

TEST(BrowserSettingsStoreTest, ADamagedItemIsKeptAsideReportedAndItsGoodLinesKept) {
    FakeStorage storage;
    const std::string damaged =
        "tintrove-settings 1\nint pp_levels_cleared 7\nfloat music_volume abc\nint pp_coi";
    storage.Items[Item] = damaged;
    storage.Items["other-page-data"] = "untouched";

    BrowserSettingsStore store(storage);
    const BrowserSettingsStore::OpenResult opened = store.Open();
    ASSERT_EQ(opened.Status, Status::RepairedDamagedLines) << opened.Message;
    EXPECT_TRUE(Contains(opened.Message, "music_volume")) << opened.Message;
    EXPECT_TRUE(Contains(opened.Message, opened.MovedAsideKey)) << opened.Message;
    EXPECT_EQ(opened.MovedAsideKey.rfind(std::string(Item) + ".corrupt-", 0), 0u);
    EXPECT_EQ(storage.Items.at(opened.MovedAsideKey), damaged);
    EXPECT_EQ(storage.Items.at("other-page-data"), "untouched");
    EXPECT_EQ(store.GetInt("pp_levels_cleared", 0), 7);
    EXPECT_FALSE(store.HasKey("music_volume"));
    // Written again without the damaged lines.
    EXPECT_EQ(storage.Items.at(Item), "tintrove-settings 1\nint pp_levels_cleared 7\n");

    // No settings text at all: kept aside whole, starting empty, and a second
    // damage keeps both copies.
    storage.Items[Item] = "garbage";
    BrowserSettingsStore again(storage);
    const BrowserSettingsStore::OpenResult second = again.Open();
    ASSERT_EQ(second.Status, Status::RecoveredFromCorrupt) << second.Message;
    EXPECT_NE(second.MovedAsideKey, opened.MovedAsideKey);
    EXPECT_EQ(storage.Items.at(opened.MovedAsideKey), damaged);
    EXPECT_EQ(storage.Items.at(second.MovedAsideKey), "garbage");
    EXPECT_FALSE(storage.Items.count(Item));
    EXPECT_FALSE(again.HasKey("pp_levels_cleared"));
    again.SetInt("pp_launch_count", 1);
    EXPECT_EQ(storage.Items.at(Item), "tintrove-settings 1\nint pp_launch_count 1\n");
}

TEST(BrowserSettingsStoreTest, RefusedOrFullStorageKeepsPlayInMemoryAndSaysSo) {
    // Refused from the start (private mode, storage switched off).
    FakeStorage refused;
    refused.Refused = true;
    BrowserSettingsStore inMemory(refused);
    const BrowserSettingsStore::OpenResult opened = inMemory.Open();
    EXPECT_EQ(opened.Status, Status::Unavailable);
    EXPECT_TRUE(Contains(opened.Message, "SecurityError")) << opened.Message;
    inMemory.SetInt("pp_levels_cleared", 2);
    EXPECT_EQ(inMemory.GetInt("pp_levels_cleared", 0), 2);
    EXPECT_TRUE(inMemory.HasUnsavedChanges());
    EXPECT_FALSE(inMemory.LastError().empty());

    // Full while playing: the change waits in memory and goes out with the
    // first write that fits, even if that change alters nothing.
    FakeStorage full;
    BrowserSettingsStore store(full);
    store.Open();
    store.SetInt("pp_levels_cleared", 1);
    full.Full = true;
    store.SetInt("pp_levels_cleared", 2);
    EXPECT_TRUE(Contains(store.LastError(), "QuotaExceededError")) << store.LastError();
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(full.Items.at(Item), "tintrove-settings 1\nint pp_levels_cleared 1\n");
    full.Full = false;
    store.SetInt("pp_levels_cleared", 2);
    EXPECT_TRUE(store.LastError().empty());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(full.Items.at(Item), "tintrove-settings 1\nint pp_levels_cleared 2\n");

    // Damaged and no room to keep it aside: the damaged item is never overwritten.
    FakeStorage cramped;
    cramped.Items[Item] = "garbage";
    cramped.Full = true;
    BrowserSettingsStore guarded(cramped);
    EXPECT_EQ(guarded.Open().Status, Status::Unavailable);
    cramped.Full = false;
    guarded.SetInt("pp_levels_cleared", 5);
    EXPECT_EQ(cramped.Items.at(Item), "garbage");
    EXPECT_EQ(guarded.GetInt("pp_levels_cleared", 0), 5);
}

} // namespace
} // namespace tintrove
