#pragma once

#include <string>
#include <string_view>

#include "domain/Pronouns.h"
#include "domain/PupilWords.h"

namespace vantaro {

// Statements written once for every pupil. A statement names the pupil by codes in angle
// brackets, in the words the teacher reads it in ("they" stands for every pronoun set):
//
//   <Name>         the first name          <Full name>    the first and last names
//   <They>         he / she / they         <them>         him / her / them
//   <their>        his / her / their       <theirs>       his / hers / theirs
//   <themselves>   himself / herself / themselves
//   <is/are>  <has/have>  <was/were>  <enjoys/enjoy> ...  a verb: its form after he or she,
//                                                         then its form after they
//   <PUPIL>        the first name (merged into a report: the name or the pronoun, whichever
//                  the text calls for), <PUPIL'S> his / her / their
//
// Codes are read without regard to letter case or blanks inside them. A code that starts a
// sentence (the statement's start when it starts one, or after ".", "!" or "?" and a blank, or
// after a line break) gives a capital; so does a code written with a capital and small letters
// ("<They>", not "<PUPIL>") anywhere but at the statement's start. Anything else in angle
// brackets is left as written.

// The words a statement is written in for one pupil.
struct StatementWords {
    std::string firstName;
    std::string fullName;
    PronounSet pronouns;
};
StatementWords StatementWordsFor(const PupilWords& pupil);

// The statement written for the pupil. startsSentence says whether the statement begins a
// sentence (false when it is joined to one already there).
//   RenderStatement("<They> <is/are> proud of <their> work.", she) == "She is proud of her work."
std::string RenderStatement(std::string_view statement, const StatementWords& words, bool startsSentence = true);

// The codes again in a text written for the pupil: the full name, the first name and every case
// of the pupil's pronoun become their codes, and the verb after the pronoun as subject becomes a
// verb code, so that the statement reads right for any pupil. Rendered for the same pupil it
// gives the text back. "His" and "her" are told apart by the word after them ("his work" against
// "was his", "her work" against "helps her to").
//   StatementFromText("Tom says he enjoys his work.", tom) == "<Name> says <they> <enjoys/enjoy> <their> work."
std::string StatementFromText(std::string_view text, const StatementWords& words);

// The report codes made statement codes for a merge: "<PUPIL>" becomes the name code, or the
// pronoun code with the verb after it made a verb code, and "<PUPIL'S>" the determiner code.
std::string ResolvePupilCodes(std::string_view sentence, bool byName);

}  // namespace vantaro
