// One owner per settings file: an advisory lock on `<file>.lock` that a
// process holds for as long as it may write the file. The kernel lets it go
// when the process ends, however it ends, so a crash never leaves it stuck.
#pragma once

#include <chrono>
#include <string>

namespace tintrove {

class OwnerLock {
public:
    enum class Outcome {
        Held,        // this process owns the file now
        HeldByOther, // another process owns it
        // The lock file cannot be made or locked (the folder is not writable),
        // or what stands at its name is no lock file of the game's and is
        // left untouched.
        Failed,
    };

    OwnerLock() = default;
    OwnerLock(const OwnerLock&) = delete;
    OwnerLock& operator=(const OwnerLock&) = delete;
    ~OwnerLock() { Release(); }

    // Takes the lock, retrying while another process holds it until `wait` has
    // passed. Unless the lock is held, `why` says who holds it or what failed.
    // The owner's process id is written into the lock file for that message;
    // that is the only thing ever written there, and only into a regular file
    // of the player's that the game made (empty or holding an earlier id).
    Outcome Acquire(const std::string& lockPath, std::chrono::milliseconds wait, std::string& why);
    bool IsHeld() const { return Fd >= 0; }
    void Release();

private:
    int Fd = -1;
};

} // namespace tintrove
