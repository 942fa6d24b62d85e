#pragma once

#include <string>

#include "routines/Errors.h"

namespace vantaro {

// What kind of file a data store read met, which decides what the user is told to do.
enum class StoreFault {
    Damaged,     // a data store whose content does not read: open a copy instead
    CutShort,    // a data store whose end is missing (a copy or a save that stopped part way)
    TooLarge,    // past the largest data store the program accepts (kMaxStoreSize, kMaxStoreObjects)
    NotAStore,   // some other file
    NotAFile,    // a folder, a device, a pipe
    Unreadable,  // the system refused to read it
};

// The technical part of a data store failure: the file, the line when one is to blame, and the
// reason.
inline std::string DataStoreMessage(const std::string& fileName, int line, const std::string& reason) {
    std::string message = fileName;
    if (line > 0) message += ", line " + std::to_string(line);
    return message + ": " + reason;
}

// The message a user reads: what happened to which file and what to do, then the technical part.
std::string DataStoreFaultMessage(StoreFault fault, const std::string& fileName, int line, const std::string& reason);

// A failure to read a data store file, raised as the given kind of error: the file, the line
// (0 when no single line is to blame), the reason and the kind of fault.
template <class Base>
class DataStoreFailure : public Base {
public:
    DataStoreFailure(const std::string& fileName, int line, const std::string& reason,
                     StoreFault fault = StoreFault::Damaged)
        : Base(DataStoreFaultMessage(fault, fileName, line, reason)), fileName_(fileName), line_(line),
          reason_(reason), fault_(fault) {}
    const std::string& FileName() const { return fileName_; }
    int Line() const { return line_; }
    const std::string& Reason() const { return reason_; }
    StoreFault Fault() const { return fault_; }

private:
    std::string fileName_;
    int line_;
    std::string reason_;
    StoreFault fault_;
};

// A data store file that cannot be read: not a data store, a damaged archive, a line too long,
// a missing root, not an ordinary file.
class EDataStoreError : public DataStoreFailure<EInOutError> {
public:
    using DataStoreFailure::DataStoreFailure;
};

// A data store file holding a value that should be a number or an ID and is not.
class EDataStoreConvertError : public DataStoreFailure<EConvertError> {
public:
    using DataStoreFailure::DataStoreFailure;
};

// The user chose not to open a store (it is in use elsewhere); nothing changed.
class EOpenCancelled : public EVantaro {
public:
    explicit EOpenCancelled(const std::string& fileName) : EVantaro(fileName + ": not opened"), fileName_(fileName) {}
    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
};

// A save that did not complete. The file at the path is the previous one (or, when the failure
// came after the new file had taken its place, the new one), whole either way. When
// MessageShown is set the user has already seen the save's own message box for it.
class ESaveError : public EInOutError {
public:
    ESaveError(const std::string& fileName, const std::string& reason, bool messageShown)
        : EInOutError(DataStoreMessage(fileName, 0, reason)), fileName_(fileName),
          messageShown_(messageShown) {}
    const std::string& FileName() const { return fileName_; }
    bool MessageShown() const { return messageShown_; }

private:
    std::string fileName_;
    bool messageShown_;
};

}  // namespace vantaro
