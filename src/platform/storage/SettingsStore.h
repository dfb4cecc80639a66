// The stored settings the game keeps between runs: level reached, stars, coins,
// volumes and the like, each an int or a float under a key. The game talks only
// to this interface, so tests and headless runs can swap the file for memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tintrove {

// A key holds one value of one kind. Reading it as the other kind gives the
// default, so a float volume is never misread as an int. Keys are
// case-sensitive and made of printable ASCII without spaces; any other key is
// refused with an error and nothing is stored.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    // Every key held that starts with `prefix`, in byte order.
    virtual std::vector<std::string> KeysStartingWith(std::string_view prefix) const = 0;

    // Setting a key that holds the other kind replaces it with the new kind.
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    // Sets every pair as one change, saved once: a whole restored backup costs
    // one save, not one per value. A key that may not be stored refuses the
    // whole change, and nothing is set.
    virtual void SetInts(const std::vector<std::pair<std::string, int32_t>>& values) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Deletes every key as one change, saved once; a bad key refuses it all.
    virtual void DeleteKeys(const std::vector<std::string>& keys) = 0;
    virtual void DeleteAll() = 0;

    // Why the most recent Set or Delete failed (a refused key, a save that did
    // not reach the disk); empty once one succeeds. Set and Delete never throw,
    // so this is where the game learns that progress is not safe yet. A value
    // whose save failed stays in memory, and a store that can write again
    // saves it with its next change.
    virtual const std::string& LastError() const = 0;
    // Whether LastError is news: saving has just begun to fail, or fails for
    // another reason than the change before it, and the store has not said so
    // already (a file store that opened read-only said why when it opened).
    // What tells the player of failures tells only news, so a fault that lasts
    // is said once.
    virtual bool LastErrorIsNew() const = 0;
    // The most recent change failed to save and yet reached the store's file:
    // the file holds it, only its flush to the disk failed, so a power cut
    // could still take it back.
    virtual bool LastChangeWritten() const = 0;
};

} // namespace tintrove
