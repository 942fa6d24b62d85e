#pragma once

#include <functional>
#include <string>

namespace vantaro {

// Something the teacher must be told at once about the safety of her work, whatever she is doing:
// journaling stopped or resumed, the store's lock taken over by another run. The program shows it
// in a message box once it is idle; without a handler the factory keeps it to be taken.
struct CSafetyNotice {
    std::string caption;
    std::string text;
};

using SafetyNoticeHandler = std::function<void(const CSafetyNotice&)>;

}  // namespace vantaro
