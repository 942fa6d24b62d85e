/*
 * Reads and writes the attribute lines of a stored object by name. Raw values come straight from
 * the stored content, while the text forms pass through StoredToDisplay with the line's format.
 * Setting goes through BeforeChange and MarkChanged, and copying takes every attribute of an
 * object of the same class. A name with no attribute reads as empty and is ignored when set.
 */
#include <utility>

#include "factory/CStored.h"
#include "factory/StoredLines.h"
#include "routines/XMLRoutines.h"

namespace vantaro {
namespace {

std::string DisplayForm(std::string format, std::string text) {
    StoredToDisplay(format, text);  // reports a failure itself and leaves the stored text
    return text;
}

}  // namespace

std::string CStored::GetAttributeValue(std::string_view name) const {
    return PropertyContentByName(kAttribute, name);
}

std::string CStored::GetAttributeText(std::string_view name) const {
    const int index = properties_.IndexOf(kAttribute, name);
    if (index < 0) return {};
    return DisplayForm(PropertyFormat(index), properties_.Content(index));
}

std::string CStored::GetAttributeLineText(std::string_view name) const {
    const int index = properties_.IndexOf(kAttribute, name);
    if (index < 0) return {};
    std::string format = PropertyFormat(index);
    // A STRING attribute is converted with the LINE format instead, and every other format is used
    // as stored.
    if (format == "STRING") format = "LINE";
    return DisplayForm(std::move(format), properties_.Content(index));
}

void CStored::SetAttributeValue(std::string_view name, std::string_view text) {
    BeforeChange();
    const int index = properties_.IndexOf(kAttribute, name);
    if (index >= 0) properties_.SetContent(index, text);
    MarkChanged();
}

void CStored::CopyAttributeValues(const CStored* other) {
    // A null object or one of another class copies nothing.
    if (!other || other->ClassName() != ClassName()) return;
    // Taken first, so copying from the object itself reads no line that is being changed.
    std::vector<std::pair<std::string, std::string>> values;
    for (int i = 0; i < other->properties_.Count(); ++i) {
        if (other->properties_.Tag(i) != kAttribute) continue;
        values.emplace_back(other->properties_.Name(i), other->properties_.Content(i));
    }
    // Each value goes through SetAttributeValue, so each one counts as a separate change.
    for (const auto& [name, content] : values) SetAttributeValue(name, content);
}

void CStored::CopyAsTransient(const CStored* other) {
    // Attributes are copied first and the status set after, so even when nothing was copied the
    // object still becomes transient.
    CopyAttributeValues(other);
    SetStatus(StoredStatus::Transient);
}

}  // namespace vantaro
