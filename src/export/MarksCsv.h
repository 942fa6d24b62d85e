#pragma once

// The marks as one CSV text for any program that reads tables: UTF-8 with its byte-order mark,
// comma separated, lines ended by CR LF, a field quoted (its quotes doubled) when it holds a
// comma, a quote or a line break (RFC 4180). A book of many sheets, each with columns of its
// own, is one table of one row per mark:
//
//   Subject,Set,Pupil ID,Name,Form,Date of Birth,Column,Value
//   Maths,Set 1,1234,Zoë Brown,Year 7,1995-03-02,Number Initial,3B
//   Maths,Set 1,1234,Zoë Brown,Year 7,1995-03-02,2006-09-05 Add up,75%
//
// Column is the sheet's heading; a score is written as a spreadsheet shows it ("75%", which it
// reads back as the number 0.75), a date as YYYY-MM-DD. A pupil without any mark on a sheet has
// one row with an empty Column, so every pupil listed is there.

#include <string>

#include "export/MarksBook.h"

namespace vantaro {

std::string MarksCsvText(const MarksBook& book);

// A value as the CSV (and a spreadsheet) shows it.
std::string MarkText(const MarkValue& value);

}  // namespace vantaro
