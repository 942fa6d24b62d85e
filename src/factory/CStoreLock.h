#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace vantaro {

// Who holds a store's lock, as its lock file says, and the lock file's last sign of life.
struct CLockOwner {
    std::string user;
    std::string host;
    std::int64_t pid = 0;
    double since = 0;  // when the store was opened (days since 30/12/1899)
    std::chrono::system_clock::time_point lastSign;
};

// The lock on a data store in use: a file ".<store file name>.lock" beside the store, made
// exclusively, naming the user, the machine, the process and the time; a copy of the program
// on this machine or on another one sharing the folder sees it. The holder refreshes the file
// now and then (kSignInterval) as a sign of life. Released on destruction.
class CStoreLock {
public:
    static constexpr std::chrono::seconds kSignInterval{60};
    // A lock of another machine without a sign of life for this long is left from a run that ended.
    static constexpr std::chrono::seconds kStaleAfter{5 * 60};

    CStoreLock() = default;
    ~CStoreLock();
    CStoreLock(const CStoreLock&) = delete;
    CStoreLock& operator=(const CStoreLock&) = delete;

    static std::string PathFor(const std::string& store);
    // The lock's owner, or none when the store is not locked (or its lock file cannot be read).
    static std::optional<CLockOwner> OwnerOf(const std::string& store);
    // This run holds it.
    static bool IsThisRun(const CLockOwner& owner);
    // Its run has ended: on this machine its process is gone; on another, it gave no sign of
    // life for kStaleAfter.
    static bool IsStale(const CLockOwner& owner);

    // Takes the store's lock, replacing a stale one of another run when asked; false when
    // another run holds it. The lock held before, of another store, is released first.
    bool Take(const std::string& store, bool replaceStale);
    void Release();
    // A sign of life: the lock file's time is set to now.
    void Refresh();
    bool Held() const { return !path_.empty(); }
    const std::string& Store() const { return store_; }

private:
    std::string store_;
    std::string path_;
};

}  // namespace vantaro
