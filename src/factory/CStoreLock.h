#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "factory/RunOwner.h"

namespace vantaro {

// Who holds a store's lock, as its lock file says.
struct CLockOwner {
    std::string user;
    CRunOwner run;
    double since = 0;              // when the store was opened (days since 30/12/1899), 0 when not named
    std::int64_t intervalSeconds = 0;  // between its signs of life; 0 when not named
    std::string text;              // the file's text as read: every sign of life changes it
    std::int64_t modified = 0;     // the file's modification time (older versions signed by it)
};

// What this run can tell of a store's lock.
enum class LockState {
    Free,     // no lock
    ThisRun,  // this run holds it
    InUse,    // another run holds it, or may
    Ended,    // its run has ended: certainly, or it has given no sign of life while this run watched
};

struct CLockJudgement {
    LockState state = LockState::Free;
    std::optional<CLockOwner> owner;
    // Ended for certain: its process is gone from this machine (not merely silent).
    bool certain = false;
};

// The lock on a data store in use: a file ".<store file name>.lock" beside the store, made
// exclusively, naming the user and the run (host, installation, boot, run ID, process and its
// start), when the store was opened, and how often the holder gives a sign of life: every
// kSignInterval it writes the file again with its count of signs raised, having checked that the
// lock still names it. Released on destruction.
//
// Whether a holder has gone is told by RunOwner.h's rule: on this machine by its process; the lock
// of another machine counts as ended only once this run itself has seen it unchanged for two of its
// holder's intervals, by this run's own steady clock (clocks of two machines are never compared,
// and a machine that slept gives no false sign).
class CStoreLock {
public:
    static constexpr std::chrono::seconds kSignInterval{30};
    // Only the start of a lock file is read, however large it is.
    static constexpr std::size_t kMostRead = 4096;

    CStoreLock() = default;
    ~CStoreLock();
    CStoreLock(const CStoreLock&) = delete;
    CStoreLock& operator=(const CStoreLock&) = delete;

    static std::string PathFor(const std::string& store);
    // The lock's owner, or none when the store is not locked. A lock file that cannot be read
    // gives an owner of empty names: the store is locked all the same.
    static std::optional<CLockOwner> OwnerOf(const std::string& store);

    // Judges the store's lock, noting what it saw for the next judgement.
    CLockJudgement Judge(const std::string& store);
    // Takes the store's lock: made exclusively, or, when the lock there is the ended one judged,
    // that one renamed aside (kept only if it turns out to be another) and a new one made
    // exclusively, so that two runs that both judged it ended never both hold it. False when
    // another run holds it or the folder refuses; errno then tells why. The lock held before, of
    // another store, is released first.
    bool Take(const std::string& store, const std::optional<CLockOwner>& ended);
    void Release();
    // A sign of life. False when the lock no longer names this run (another took it over, or it
    // was removed): the lock then counts as lost until released.
    bool Refresh();
    bool Held() const { return !path_.empty(); }
    bool Lost() const { return lost_; }
    const std::string& Store() const { return store_; }

private:
    struct Sighting {
        std::string text;
        std::int64_t modified = 0;
        std::int64_t since = 0;  // this run's steady clock when it was first seen so
    };
    std::string store_;
    std::string path_;
    double since_ = 0;
    std::uint64_t signs_ = 0;
    bool lost_ = false;
    std::map<std::string, Sighting> sightings_;
};

}  // namespace vantaro
