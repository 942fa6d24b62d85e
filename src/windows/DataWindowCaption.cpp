/*
 * Titles a data window. One object gives its own text; more give their subjects' descriptions
 * followed by the plural, dropping only repeats of the same subject in a row, so subjects A, A, B
 * give "A B Assessments".
 */
#include "windows/DataWindowCaption.h"

#include "factory/CStored.h"

namespace vantaro {

std::string DataWindowCaption(const std::vector<CStored*>& objects, std::string_view plural) {
    if (objects.size() == 1) return objects.front()->DisplayText();
    std::string caption;
    const CStored* previous = nullptr;
    for (const CStored* object : objects) {
        const CStored* subject = object->GetRelation("SUBJECT");
        if (subject && subject != previous) caption.append(subject->GetAttributeText("DESCRIPTION")).append(" ");
        previous = subject;
    }
    return caption.append(plural);
}

}  // namespace vantaro
