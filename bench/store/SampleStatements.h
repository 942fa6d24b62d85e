#pragma once

#include "domain/StatementBank.h"

namespace vantaro::bench {

// A teacher's bank of the given size, the same for the same size everywhere: statements for the
// usual subjects and for any subject, in the three usual bands, written with the pupil's codes
// and keywords as teachers write them.
StatementBank SampleStatementBank(int count);

}  // namespace vantaro::bench
