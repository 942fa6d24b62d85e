/*
 * Reads and edits the attributes of one cell's markup text, and turns the IDs it holds into stored
 * objects. AttributeWalker scans the ` NAME="VALUE"` items that lie between the first space and
 * the first '>', and gives each item as offsets into the original text. FindSpan, SetCellValue and
 * ReadCellFacts all work from those offsets, so every value is a raw slice with no unescaping.
 * Object lookups read an integer ID out of a text and ask the factory for it. CellDisplayText
 * chooses what to show from the CONTENT attribute.
 */
#include "grid/markup/CellReaders.h"

#include "factory/CStored.h"
#include "grid/markup/CellChart.h"
#include "grid/markup/CellMarkup.h"
#include "routines/IdentifierCaption.h"
#include "routines/NumberText.h"
#include "routines/XMLRoutines.h"

namespace vantaro {
namespace {

// Shorthand for the "not found" result of the string_view searches below.
constexpr auto npos = std::string_view::npos;

// One attribute of a cell: its name, and where its value lies in the cell's text.
struct AttributeSpan {
    std::string_view name;
    // Half-open range [valueBegin, valueEnd) in the cell text, without the surrounding quotes.
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

// Walks the ` NAME="VALUE"` items between the tag name and the first '>'.
class AttributeWalker {
public:
    // end_ is the first '>', or the whole length when there is none; attributes start at the first
    // space before it. For "<c A=1>x", end_ is 6 and at_ starts at 2; a cell with no space before
    // '>' has no attributes.
    explicit AttributeWalker(std::string_view cell)
        : cell_(cell), end_(std::min(cell.find('>'), cell.size())) {
        const std::size_t space = cell_.find(' ');
        at_ = space < end_ ? space : end_;
    }

    // The name is the text from the item start up to the next '='. A quoted value runs to the
    // closing quote, and an unquoted one to the next space; both are clipped at end_. For ` A="xy"
    // B=3>`, the first call gives A with "xy", and the second gives B with "3".
    bool Next(AttributeSpan& span) {
        while (at_ < end_ && cell_[at_] == ' ') ++at_;
        if (at_ >= end_) return false;
        const std::size_t equals = cell_.find('=', at_);
        // A trailing word with no '=' ends the walk. Setting at_ to end_ makes every later call
        // return false as well.
        if (equals == npos || equals >= end_) {
            at_ = end_;
            return false;
        }
        span.name = cell_.substr(at_, equals - at_);
        std::size_t valueEnd;
        if (equals + 1 < end_ && cell_[equals + 1] == '"') {
            span.valueBegin = equals + 2;
            valueEnd = cell_.find('"', span.valueBegin);
            // An unclosed quote, or a closing quote beyond end_, cuts the value at end_.
            if (valueEnd == npos || valueEnd > end_) valueEnd = end_;
            // Steps past the closing quote, but never beyond end_, so a value cut short leaves
            // nothing further to read.
            at_ = std::min(valueEnd + 1, end_);
        } else {
            span.valueBegin = equals + 1;
            valueEnd = cell_.find(' ', span.valueBegin);
            if (valueEnd == npos || valueEnd > end_) valueEnd = end_;
            at_ = valueEnd;
        }
        span.valueEnd = valueEnd;
        return true;
    }

    // The index of the first '>' (or the text's length), which is where SetCellValue inserts a new
    // attribute.
    std::size_t AttributesEnd() const { return end_; }

private:
    std::string_view cell_;
    std::size_t end_;
    std::size_t at_;
};

// Returns the first attribute whose name matches exactly; any later duplicate is not seen.
bool FindSpan(std::string_view cell, std::string_view key, AttributeSpan& found) {
    AttributeWalker walker(cell);
    AttributeSpan span;
    while (walker.Next(span)) {
        if (span.name == key) {
            found = span;
            return true;
        }
    }
    return false;
}

std::string_view ValueOf(std::string_view cell, const AttributeSpan& span) {
    return cell.substr(span.valueBegin, span.valueEnd - span.valueBegin);
}

// Gives the fallback for empty text and for text that TryReadInteger rejects; otherwise the parsed
// value as an int.
int NumberOr(std::string_view text, int fallback) {
    long long value = 0;
    if (text.empty() || !TryReadInteger(text, value)) return fallback;
    return static_cast<int>(value);
}

// Null when there is no factory, when NumericChars(text) does not read as an integer, for ID 0, or
// for IDs outside the signed 32-bit range. Otherwise it gives whatever FindObject returns.
CStored* ObjectOfIdText(std::string_view text, const CFactory* factory) {
    long long id = 0;
    if (!factory || !TryReadInteger(NumericChars(text), id) || id == 0) return nullptr;
    if (id < INT32_MIN || id > INT32_MAX) return nullptr;
    return factory->FindObject(static_cast<std::int32_t>(id));
}

bool IsObjectContent(std::string_view content) {
    return content == cell::kName || content == cell::kAttribute;
}

}  // namespace

// Empty both when KEY is absent and when it is present with an empty value; CellHas tells the two
// apart.
std::string CellValue(std::string_view cell, std::string_view key) {
    AttributeSpan span;
    return FindSpan(cell, key, span) ? std::string(ValueOf(cell, span)) : std::string();
}

bool CellHas(std::string_view cell, std::string_view key) {
    AttributeSpan span;
    return FindSpan(cell, key, span);
}

// The value is inserted verbatim, with no escaping. A present value is replaced inside its
// existing quotes, or left unquoted if it had none: A="1" set to 5 gives A="5". An absent key is
// inserted before the '>': "<c A=1>x" plus B=2 gives "<c A=1 B=\"2\">x".
std::string SetCellValue(std::string_view cell, std::string_view key, std::string_view value) {
    AttributeSpan span;
    std::string result(cell);
    if (FindSpan(cell, key, span)) {
        result.replace(span.valueBegin, span.valueEnd - span.valueBegin, value);
        return result;
    }
    const std::size_t end = AttributeWalker(cell).AttributesEnd();
    std::string item = " ";
    item.append(key).append("=\"").append(value).append("\"");
    result.insert(end, item);
    return result;
}

CStored* CellTarget(std::string_view cell, const CFactory* factory) {
    return ObjectOfIdText(CellValue(cell, cell::kTarget), factory);
}

CStored* CellSource(std::string_view cell, const CFactory* factory) {
    return ObjectOfIdText(CellValue(cell, cell::kSource), factory);
}

// Only NAME and ATTRIBUTE cells name an object. The ID is the tag content before the first '.', so
// content "42.Colour" looks up ID 42, and content "42" looks up the same ID.
CStored* CellObject(std::string_view cell, const CFactory* factory) {
    if (!IsObjectContent(CellValue(cell, cell::kContent))) return nullptr;
    const std::string content = TagContent(cell);
    return ObjectOfIdText(std::string_view(content).substr(0, content.find('.')), factory);
}

// The part after the first '.': "42.Colour" gives "Colour". Content with no '.' gives empty text.
std::string CellAttributeName(std::string_view cell) {
    if (CellValue(cell, cell::kContent) != cell::kAttribute) return {};
    const std::string content = TagContent(cell);
    const std::size_t stop = content.find('.');
    return stop == npos ? std::string() : content.substr(stop + 1);
}

// Any other CONTENT value, including none at all, shows the tag content unescaped. A picture shows
// nothing, and a chart that ReadChart cannot read also shows nothing.
std::string CellDisplayText(std::string_view cell, const CFactory* factory) {
    const std::string content = CellValue(cell, cell::kContent);
    if (content == cell::kName) {
        const CStored* object = CellObject(cell, factory);
        return object ? object->DisplayText() : std::string();
    }
    if (content == cell::kAttribute) {
        const CStored* object = CellObject(cell, factory);
        if (!object) return {};
        std::string text = object->GetAttributeText(CellAttributeName(cell));
        // Only the exact texts TRUE and FALSE are turned into captions; every other attribute text
        // is shown as returned.
        if (text == cell::kTrue || text == cell::kFalse) text = IdentifierCaption(text);
        return text;
    }
    if (content == cell::kPicture) return {};
    if (content == cell::kChart) {
        const std::optional<Chart> chart = ReadChart(cell);
        return chart ? ChartDescription(*chart) : std::string();
    }
    return UnescapeText(TagContent(cell));
}

// A plain substring search, so word order does not matter and any word containing "LEFT" also sets
// left. The braced values follow the CellEffect field order: round, left, right, lighten, darken,
// shadow.
CellEffect ReadEffect(std::string_view effect) {
    const auto has = [effect](std::string_view word) { return effect.find(word) != npos; };
    return {has("ROUND"), has("LEFT"), has("RIGHT"), has("LIGHTEN"), has("DARKEN"), has("SHADOW")};
}

bool CellFacts::IsEditableStyle() const { return style == cell::kData || style == cell::kDataLine; }

// A single walk over the attributes. A repeated attribute is overwritten, so the last one wins,
// unlike CellValue, which takes the first. The drag flags are set by the key's presence whatever
// its value; readOnly, selection and columnHeading are set only by exactly TRUE.
CellFacts ReadCellFacts(std::string_view cell) {
    CellFacts facts;
    AttributeWalker walker(cell);
    AttributeSpan span;
    while (walker.Next(span)) {
        const std::string_view value = ValueOf(cell, span);
        if (span.name == cell::kStyle) facts.style = value;
        else if (span.name == cell::kContent) facts.content = value;
        else if (span.name == cell::kEffect) facts.effectText = value;
        else if (span.name == cell::kAction) facts.action = value;
        else if (span.name == cell::kLevel) facts.level = NumberOr(value, 0);
        else if (span.name == cell::kType) facts.type = NumberOr(value, -1);
        else if (span.name == cell::kCheck) facts.check = NumberOr(value, -1);
        else if (span.name == cell::kReadOnly) facts.readOnly = value == cell::kTrue;
        else if (span.name == cell::kSelection) facts.selection = value == cell::kTrue;
        else if (span.name == cell::kDragSource) facts.dragSource = true;
        else if (span.name == cell::kDragTarget) facts.dragTarget = true;
        else if (span.name == cell::kColumnHeading) facts.columnHeading = value == cell::kTrue;
    }
    // Parsed after the walk, so it reads the final EFFECT text.
    facts.effect = ReadEffect(facts.effectText);
    return facts;
}

}  // namespace vantaro
