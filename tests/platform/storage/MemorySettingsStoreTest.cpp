// The rules every settings store shares, checked on the in-memory one: kinds,
// defaults, case-sensitive keys, deletion and the refusal of bad keys.
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tintrove {
namespace {

// A getter returns the stored value only when the kind matches. Otherwise it returns the caller's
// default, or zero when none is passed.
TEST(MemorySettingsStoreTest, ValuesReadBackOnlyAsTheKindTheyWereStoredAs) {
    MemorySettingsStore store;
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_EQ(store.GetInt("Coins"), 0);
    EXPECT_EQ(store.GetInt("Coins", 7), 7);
    EXPECT_EQ(store.GetFloat("MusicVolume", 0.5f), 0.5f);

    store.SetInt("Coins", -42);
    store.SetFloat("MusicVolume", 0.25f);
    EXPECT_TRUE(store.HasKey("Coins"));
    EXPECT_EQ(store.GetInt("Coins", 7), -42);
    EXPECT_EQ(store.GetFloat("MusicVolume", 1.0f), 0.25f);

    // The other kind gives the caller's default even though the key exists.
    EXPECT_EQ(store.GetFloat("Coins", 3.5f), 3.5f);
    EXPECT_EQ(store.GetInt("MusicVolume", 9), 9);

    // Storing the other kind replaces the value and its kind.
    store.SetFloat("Coins", 1.5f);
    EXPECT_EQ(store.GetInt("Coins", 9), 9);
    EXPECT_EQ(store.GetFloat("Coins"), 1.5f);
    // Reading a key as the other kind counts as a miss, not a failure, so no error is left behind.
    EXPECT_TRUE(store.LastError().empty());
}

TEST(MemorySettingsStoreTest, KeysAreCaseSensitive) {
    MemorySettingsStore store;
    store.SetInt("LevelReached", 3);
    // This must add a second entry. If case were folded, it would overwrite the 3 stored above.
    store.SetInt("levelreached", 5);
    EXPECT_EQ(store.GetInt("LevelReached"), 3);
    EXPECT_EQ(store.GetInt("levelreached"), 5);
    EXPECT_FALSE(store.HasKey("LEVELREACHED"));
}

TEST(MemorySettingsStoreTest, DeleteRemovesOneKeyOrAll) {
    MemorySettingsStore store;
    store.SetInt("Stars_1", 3);
    store.SetInt("Stars_2", 2);
    store.SetFloat("SoundVolume", 1.0f);

    store.DeleteKey("Stars_1");
    // Deleting a key that was never set is no error, which the LastError check below relies on.
    store.DeleteKey("NeverSet");
    EXPECT_FALSE(store.HasKey("Stars_1"));
    EXPECT_EQ(store.GetInt("Stars_1", -1), -1);
    EXPECT_EQ(store.GetInt("Stars_2"), 2);
    EXPECT_TRUE(store.LastError().empty());

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Stars_2"));
    EXPECT_FALSE(store.HasKey("SoundVolume"));
}

TEST(MemorySettingsStoreTest, BadKeysAreRefusedWithAnErrorAndStoreNothing) {
    // The explicit length 4 keeps the zero byte in the key. Built from the literal alone, the
    // string would end at "nul", which holds nothing to refuse.
    const std::vector<std::string> badKeys = {
        "",       "two words", "tab\there",   "line\nend", std::string("nul\0", 4),
        "\x01up", "del\x7f",   "caf\xc3\xa9",
    };
    for (const std::string& key : badKeys) {
        // A fresh store for each key keeps the previous key's error from satisfying the first
        // check.
        MemorySettingsStore store;
        store.SetInt(key, 1);
        EXPECT_FALSE(store.LastError().empty()) << SettingsValues::QuoteKey(key);
        EXPECT_FALSE(store.HasKey(key)) << SettingsValues::QuoteKey(key);
        store.SetFloat(key, 1.0f);
        EXPECT_FALSE(store.LastError().empty()) << SettingsValues::QuoteKey(key);
        EXPECT_FALSE(store.HasKey(key)) << SettingsValues::QuoteKey(key);
    }

    // The message names the key, escaping what would garble it.
    MemorySettingsStore store;
    store.SetInt("bad\nkey", 1);
    // The newline is byte 0x0a, so the message spells it as a backslash followed by x0a, with the
    // key in double quotes.
    EXPECT_NE(store.LastError().find("\"bad\\x0akey\""), std::string::npos) << store.LastError();
    // Any printable character other than the space is fine, and a good call
    // clears the earlier error.
    store.SetInt("Stars.level-12=#1!", 3);
    EXPECT_TRUE(store.LastError().empty());
    EXPECT_EQ(store.GetInt("Stars.level-12=#1!"), 3);
}

TEST(MemorySettingsStoreTest, FloatsKeepTheirExactBits) {
    MemorySettingsStore store;
    store.SetFloat("Zero", 0.0f);
    // The two zeros compare equal, so a store that skipped writes of an equal value would keep the
    // positive one. Only the sign bit tells them apart.
    store.SetFloat("Zero", -0.0f);
    EXPECT_TRUE(std::signbit(store.GetFloat("Zero", 1.0f)));
    store.SetFloat("Nan", std::nanf(""));
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(store.GetFloat("Nan")));
}

TEST(MemorySettingsStoreTest, ManyKeysAreSetOrDeletedAsOneChangeOrNotAtAll) {
    MemorySettingsStore store;
    store.SetFloat("b", 0.5f);
    store.SetInts({{"a", 1}, {"b", 2}, {"c", 3}});
    EXPECT_EQ(store.LastError(), "");
    // An empty prefix matches every key. The vectors compare element by element, so the order
    // counts too.
    EXPECT_EQ(store.KeysStartingWith(""), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(store.GetInt("b"), 2) << "the float gave way to the int";
    EXPECT_EQ(store.KeysStartingWith("b"), std::vector<std::string>{"b"});

    // The good key comes first on purpose: a store that wrote entries as it went would leave "d"
    // behind.
    store.SetInts({{"d", 4}, {"bad key", 5}});
    EXPECT_NE(store.LastError(), "");
    EXPECT_FALSE(store.HasKey("d")) << "a refused key refuses the whole change";

    // An absent key does not refuse the deletion, and the success clears the error left by
    // SetInts.
    store.DeleteKeys({"a", "c", "never_there"});
    EXPECT_EQ(store.LastError(), "");
    EXPECT_EQ(store.KeysStartingWith(""), std::vector<std::string>{"b"});
    // Again the valid key leads, so "b" survives only if all the keys are checked before any is
    // removed.
    store.DeleteKeys({"b", "bad key"});
    EXPECT_NE(store.LastError(), "");
    EXPECT_TRUE(store.HasKey("b"));
}

} // namespace
} // namespace tintrove
