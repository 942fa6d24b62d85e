#pragma once

#include <stdexcept>
#include <string>

namespace vantaro {

// Base of every error the program raises; the message is the text shown to the user.
class EVantaro : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that should hold a number, date or ID does not.
class EConvertError : public EVantaro {
public:
    using EVantaro::EVantaro;
};

// A file could not be read or written; the system's reason (an errno value) when it gave one.
class EInOutError : public EVantaro {
public:
    explicit EInOutError(const std::string& what, int systemError = 0) : EVantaro(what), systemError_(systemError) {}
    int SystemError() const { return systemError_; }

private:
    int systemError_;
};

}  // namespace vantaro
