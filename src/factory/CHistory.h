#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "factory/CObjectImage.h"

namespace vantaro {

class CFactory;

// Gives renumbered objects their new IDs in an image: its own, and those its references name.
void TranslateImageIDs(CObjectImage& image, const std::map<std::int32_t, std::int32_t>& newID);
// The same for a list of IDs.
void TranslateIDList(std::vector<std::int32_t>& ids, const std::map<std::int32_t, std::int32_t>& newID);

// One command's changes to a store: the image of every object it touched from before its first
// change and from after the command, the objects it made and destroyed, and the factory's own
// lists (trash, hidden IDs) before and after. Undo puts the before side back, redo the after side.
struct CHistoryStep {
    std::string name;                     // the command, as the Edit menu names it ("Typing")
    std::uint64_t saveGeneration = 0;     // the factory's count of saves when the step was made
    std::vector<CObjectImage> before;     // touched objects that existed before the step
    std::vector<CObjectImage> after;      // touched objects that exist after it
    std::vector<std::int32_t> created;    // made by the step: no before image
    std::vector<std::int32_t> destroyed;  // destroyed by it: no after image
    // Objects whose references named a destroyed object: their lists are rebuilt when it returns.
    std::vector<std::int32_t> referrers;
    std::vector<std::int32_t> trashBefore, trashAfter;
    std::string hiddenBefore, hiddenAfter;

    std::size_t Bytes() const;
    // Gives renumbered objects their new IDs, in the images' lines as everywhere else.
    void TranslateIDs(const std::map<std::int32_t, std::int32_t>& newID);
};

// The undo and redo history of a factory's store. It only keeps steps; the factory records them
// (FactoryHistory.cpp), since every change passes through its objects.
//
// Bounds: the newest steps are kept while they hold at most kMaxBytes of images, and never more
// than kMaxSteps of them; the oldest go first.
class CHistory {
public:
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;
    static constexpr std::size_t kMaxSteps = 1000;

    bool Enabled() const { return enabled_; }
    // A step is open and changes are not paused: changes are to be recorded.
    bool Recording() const { return enabled_ && open_ && paused_ == 0; }
    // A change now would open a step of its own: no command's step is open (nor one dropped by
    // a New or Open within its command), and changes are not paused.
    bool WantsImplicitStep() const { return enabled_ && !open_ && depth_ == 0 && paused_ == 0; }

    bool CanUndo() const { return !done_.empty(); }
    bool CanRedo() const { return !undone_.empty(); }
    // The names of the steps Undo and Redo would take back or do again; empty when none.
    std::string UndoName() const { return done_.empty() ? std::string() : done_.back().name; }
    std::string RedoName() const { return undone_.empty() ? std::string() : undone_.back().name; }
    std::size_t DoneCount() const { return done_.size(); }
    std::size_t UndoneCount() const { return undone_.size(); }
    std::size_t Bytes() const { return bytes_; }
    const std::deque<CHistoryStep>& Done() const { return done_; }

private:
    friend class CFactory;
    friend class CHistoryPause;

    // Keeps a closed step as the newest, forgets what was undone, drops the oldest past the bounds.
    void Keep(CHistoryStep step);
    void Clear();
    void TranslateIDs(const std::map<std::int32_t, std::int32_t>& newID);
    CHistoryStep TakeLastDone();
    CHistoryStep TakeLastUndone();
    void PushDone(CHistoryStep step);
    void PushUndone(CHistoryStep step);

    bool enabled_ = false;
    // The open step, its nesting depth and its serial number (objects' stamps compare with it).
    std::optional<CHistoryStep> open_;
    bool implicit_ = false;  // the open step was opened by a change outside any command
    int depth_ = 0;
    int paused_ = 0;
    std::uint64_t serial_ = 0;
    // Objects touched by the open step: their IDs, and which were made by it.
    std::vector<std::int32_t> touched_;
    std::unordered_map<std::int32_t, bool> createdInStep_;
    // Objects of the open step whose images a part of it already journaled.
    std::unordered_set<std::int32_t> checkpointed_;
    std::deque<CHistoryStep> done_;
    std::deque<CHistoryStep> undone_;
    std::size_t bytes_ = 0;
};

// Pauses the recording of the factory's open step for the lifetime of a scope: for work that is
// no command's (saving, reading a file, putting a step back).
class CHistoryPause {
public:
    explicit CHistoryPause(CFactory& factory);
    ~CHistoryPause();
    CHistoryPause(const CHistoryPause&) = delete;
    CHistoryPause& operator=(const CHistoryPause&) = delete;

private:
    CFactory& factory_;
};

// One command's step for the lifetime of a scope (see CFactory::BeginStep).
class CStepScope {
public:
    CStepScope(CFactory& factory, std::string_view name);
    ~CStepScope();
    CStepScope(const CStepScope&) = delete;
    CStepScope& operator=(const CStepScope&) = delete;

private:
    CFactory& factory_;
};

}  // namespace vantaro
