/*
 * Declares the stored attributes and associations of a scale and its steps in their constructors.
 * Each shows its DESCRIPTION as its text. A scale makes its steps as members of CAPABILITIES, and
 * a step's score defaults to "0.00".
 */
#include "domain/Aptitudes.h"

#include "domain/Schema.h"
#include "domain/StoredAccess.h"
#include "routines/NumberText.h"

namespace vantaro {

CAptitude::CAptitude(CStored* parent, std::int32_t id) : CStored(parent, id) {
    DeclareAttribute(*this, "DESCRIPTION", "STRING");
    DeclareAssociation(*this, "CAPABILITIES", true);
}

std::string CAptitude::DisplayText() const { return Shown(*this, "DESCRIPTION"); }

CCapability* CAptitude::NewCapability(CFactory* factory) {
    return CreateMember<CCapability>(*this, "CAPABILITIES", factory);
}

CCapability::CCapability(CStored* parent, std::int32_t id) : CStored(parent, id) {
    DeclareAttribute(*this, "DESCRIPTION", "STRING");
    DeclareAttribute(*this, "SCORE", "PERCENT", "0.00");
}

std::string CCapability::DisplayText() const { return Shown(*this, "DESCRIPTION"); }
std::string CCapability::SortKey() const { return GetAttributeValue("SCORE"); }

// Only the score's digit characters are read, so "75%" gives 75.
double CCapability::Score() const { return ReadStoredNumber(NumericChars(GetAttributeValue("SCORE"))); }

}  // namespace vantaro
