/*
 * Keeps a store's undo and redo steps within their bounds and rewrites their IDs after a
 * renumbering. Bytes estimates the size of each step, and bytes_ stays the sum over done and
 * undone steps because every push adds and every take subtracts. Translation runs one old-to-new
 * map over the images' own IDs, the contents of reference lines, the ID lists and the hidden-ID
 * texts. CHistoryPause counts nested pauses on the factory's history, and CStepScope pairs
 * BeginStep with EndStep.
 */
#include "factory/CHistory.h"

#include "factory/CFactory.h"
#include "factory/IDText.h"
#include "factory/StoredLines.h"

namespace vantaro {
namespace {

// The line with the IDs of its content translated, when it is a reference line.
std::string TranslatedLine(std::string_view line, const std::map<std::int32_t, std::int32_t>& newID) {
    // The tag runs from the second character to the first space or '>'. For "<TAG>3,7</TAG>" the
    // tag is "TAG" and the content between '>' and the last "</" is "3,7", which is handed to
    // TranslateIDItems.
    const std::size_t nameEnd = line.find_first_of(" >");
    const std::string_view tag = line.substr(1, nameEnd == std::string_view::npos ? 0 : nameEnd - 1);
    const std::size_t open = line.find('>');
    const std::size_t close = line.rfind("</");
    // Lines that are not reference lines, or that lack an opening '>' before a closing "</", come
    // back unchanged.
    if (!IsReferenceTag(tag) || open == std::string_view::npos || close == std::string_view::npos || close <= open)
        return std::string(line);
    return std::string(line.substr(0, open + 1)) + TranslateIDItems(line.substr(open + 1, close - open - 1), newID) +
           std::string(line.substr(close));
}

}  // namespace

void TranslateImageIDs(CObjectImage& image, const std::map<std::int32_t, std::int32_t>& newID) {
    const auto found = newID.find(image.id);
    // The image's own ID changes only when the map lists it.
    if (found != newID.end()) image.id = found->second;
    CObjectImage translated;
    // Lines are collected into a separate image so that image.lines is not altered while
    // ForEachLine is reading it.
    image.ForEachLine([&](std::string_view line) { translated.AddLine(TranslatedLine(line, newID)); });
    image.lines = std::move(translated.lines);
}

void TranslateIDList(std::vector<std::int32_t>& ids, const std::map<std::int32_t, std::int32_t>& newID) {
    for (std::int32_t& id : ids) {
        const auto found = newID.find(id);
        // IDs the map does not list stay as they are.
        if (found != newID.end()) id = found->second;
    }
}

std::size_t CHistoryStep::Bytes() const {
    // Capacities rather than sizes are counted, so the estimate follows allocated memory.
    std::size_t bytes = sizeof(CHistoryStep) + name.capacity() + hiddenBefore.capacity() + hiddenAfter.capacity();
    for (const auto* images : {&before, &after})
        for (const CObjectImage& image : *images) bytes += image.Bytes();
    for (const auto* ids : {&created, &destroyed, &referrers, &trashBefore, &trashAfter})
        bytes += ids->capacity() * sizeof(std::int32_t);
    return bytes;
}

void CHistoryStep::TranslateIDs(const std::map<std::int32_t, std::int32_t>& newID) {
    for (auto* images : {&before, &after})
        for (CObjectImage& image : *images) TranslateImageIDs(image, newID);
    for (auto* ids : {&created, &destroyed, &referrers, &trashBefore, &trashAfter}) TranslateIDList(*ids, newID);
    hiddenBefore = TranslateIDItems(hiddenBefore, newID);
    hiddenAfter = TranslateIDItems(hiddenAfter, newID);
}

void CHistory::Keep(CHistoryStep step) {
    // A newly kept step makes the redo list void, so its bytes are taken off before it is cleared.
    for (const CHistoryStep& undone : undone_) bytes_ -= undone.Bytes();
    undone_.clear();
    PushDone(std::move(step));
    // At least the newest step always stays, even when it alone exceeds kMaxBytes; with 1001
    // steps, the oldest one goes.
    while (done_.size() > 1 && (bytes_ > kMaxBytes || done_.size() > kMaxSteps)) {
        bytes_ -= done_.front().Bytes();
        done_.pop_front();
    }
}

void CHistory::Clear() {
    done_.clear();
    undone_.clear();
    bytes_ = 0;
}

void CHistory::TranslateIDs(const std::map<std::int32_t, std::int32_t>& newID) {
    if (newID.empty()) return;
    // Text lengths change with the new IDs, so the total is recounted from every step.
    bytes_ = 0;
    for (auto* steps : {&done_, &undone_}) {
        for (CHistoryStep& step : *steps) {
            step.TranslateIDs(newID);
            bytes_ += step.Bytes();
        }
    }
}

CHistoryStep CHistory::TakeLastDone() {
    // The done list must not be empty; CanUndo tells whether it is.
    CHistoryStep step = std::move(done_.back());
    done_.pop_back();
    bytes_ -= step.Bytes();
    return step;
}

CHistoryStep CHistory::TakeLastUndone() {
    CHistoryStep step = std::move(undone_.back());
    undone_.pop_back();
    bytes_ -= step.Bytes();
    return step;
}

void CHistory::PushDone(CHistoryStep step) {
    bytes_ += step.Bytes();
    done_.push_back(std::move(step));
}

void CHistory::PushUndone(CHistoryStep step) {
    bytes_ += step.Bytes();
    undone_.push_back(std::move(step));
}

// The count nests, and Recording stays false while any pause is alive.
CHistoryPause::CHistoryPause(CFactory& factory) : factory_(factory) { ++factory_.history_.paused_; }

CHistoryPause::~CHistoryPause() { --factory_.history_.paused_; }

CStepScope::CStepScope(CFactory& factory, std::string_view name) : factory_(factory) { factory_.BeginStep(name); }

CStepScope::~CStepScope() {
    // Closing a step takes images and writes the journal; nothing of that may leave a destructor.
    try {
        factory_.EndStep();
    } catch (...) {
    }
}

}  // namespace vantaro
