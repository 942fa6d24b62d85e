#pragma once

#include <string>
#include <string_view>

namespace vantaro {

// What a pupil did, from the capability reached and the outcome's description, to follow the
// pupil's name: "usually knows" and "number bonds to 10" give "usually knows number bonds to 10".
// Outcomes are written as curricula write them, often opening with a verb of their own; the
// verb is then put in the form the capability asks for, so the sentence reads once and right:
//   "Usually Knows" + "Understands dance sequences"   -> "usually understands dance sequences"
//   "Can"           + "Can write a persuasive letter" -> "can write a persuasive letter"
//   "Scored 7/10"   + "Can apply what was learnt"     -> "scored 7/10 in applying what was learnt"
// The capability is in small letters; the outcome keeps its case past its opening verb.
std::string OutcomePhrase(std::string_view capability, std::string_view outcome);

}  // namespace vantaro
